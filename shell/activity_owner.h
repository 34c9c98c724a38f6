#pragma once

#include <memory>
#include <string>

#include "program/activity.h"
#include "program/command.h"

class NetMenu;
struct SimState;

// What an activity in the window draws over the game's frame, before the notices: the
// replay's tag, the network game's status.
class Overlay {
public:
    virtual void DrawOver() const = 0;

protected:
    ~Overlay() = default;
};

// The one owner of the window's activity: it holds the activity running now, switches to
// the next at one point (the old one ends before the next begins), carries out the commands
// the menus queue after every tick, unless the command line asked for a replay, and runs the
// loop with the window. The activity the command line began decides the program's exit
// status; those begun from the menus do not. A replay asked for from the menus that cannot
// begin says why, and a fresh game of one runs.
class ActivityOwner {
public:
    // Serves the menus' commands unless the command line asks for a replay. Every activity
    // runs on `game`, the game the window shows, which must outlive the owner.
    ActivityOwner(const CommandLine& line, SimState& game);
    ~ActivityOwner();

    // Carries out a command: Play, Replay and Network switch to a new activity; Start goes to
    // the network game running. False, with `error` set to one line, when the command cannot
    // be carried out: a network game whose link cannot be made leaves the activity running
    // as it is (a network game running has ended first, for its port: a fresh game of one
    // then runs); a new activity that cannot begin leaves none running.
    bool Carry(const Command& command, std::string& error);
    // Ends the activity running and begins `next`, which then runs. False, with `error`,
    // when it cannot begin.
    bool Switch(std::unique_ptr<Activity> next, std::string& error);

    // One tick of the activity running, then the menus' latest command carried out.
    void Tick();
    // The frame: the game, what the activity draws over it, the notices.
    void Draw() const;
    // Runs the loop in the game's window until it is closed.
    void Run();

    // Ends the activity running and answers the program's exit status.
    int End();

    Activity* Current() const { return current.get(); }
    SimState& Game() const { return game; }

private:
    SimState& game;
    std::unique_ptr<Activity> current;
    std::unique_ptr<NetMenu> menu;
    bool firstRuns = false;  // the activity running is the one the command line began
    bool begunAny = false;
    int status = 0;
};
