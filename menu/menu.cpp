#include "menu/menu.h"

#include <GL/gl.h>

#include "game/overlay.h"
#include "game/local_input.h"
#include "game/sound_events.h"
#include "menu/menu_layout.h"

Menu::~Menu() { Clear(); }

int Menu::Build() {
    if (!built) {
        Clear();
        hovered = nullptr;
        built = true;
    }
    return 1;
}

void Menu::Clear() {
    while (items.count > 0) {
        delete static_cast<MenuItem*>(items.Get(0));
        items.Remove(0);
    }
    hovered = nullptr;
}

void Menu::Add(int x, int y, const char* label, MenuItem::Action action, int argument,
               MenuItem::LiveLabel live) {
    items.Append(new MenuItem(x, y, label, action, argument, live));
}

bool Menu::TakeInput() { return false; }

void Menu::HandlePointer(bool click) {
    // The cursor runs -384..384; the menu's items are placed on 0..768 around 384, 384.
    const int px = cursorX + 387;
    const int py = cursorY + 387;
    const Menu* self = currentMenu;
    for (int i = 0; i < items.count; ++i) {
        MenuItem* item = static_cast<MenuItem*>(items.Get(i));
        if (!item->action) continue;
        if (px < item->x || px > item->x + item->width || py < item->y || py > item->y + item->height) continue;
        if (!click && item != hovered) PlaySoundHere(SoundMenuHover);
        hovered = item;
        if (!click) continue;
        PlaySoundHere(SoundMenuClick);
        item->Activate();
        // An action that replaced or closed the menu destroyed the current menu, which may
        // be this one: nothing of it may be touched any more.
        if (currentMenu != self) return;
    }
}

void Menu::Draw() {
    if (hovered) {
        glEnable(GL_BLEND);
        glLoadIdentity();
        glTranslatef(hovered->x / 384.0f - 1.0f, hovered->y / 384.0f - 1.0f - 0.02f, -1.0f);
        DrawQuad(hovered->width / 387.0f, hovered->height / 387.0f);
        glDisable(GL_BLEND);
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int i = 0; i < items.count; ++i) {
        MenuItem* item = static_cast<MenuItem*>(items.Get(i));
        glLoadIdentity();
        glTranslatef(item->x / 384.0f - 1.0f, item->y / 384.0f - 1.0f, -1.0f);
        item->RefreshLabel();
        DrawLabel(item->label, PlaceLabel(*this, *item, viewport[3]).fontHeight);
    }
}
