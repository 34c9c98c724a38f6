#include "menu/menu.h"

#include <cstdio>

#include <GL/gl.h>

#include "view/overlay.h"
#include "view/game_sound.h"
#include "menu/menu_layout.h"
#include "view/screen.h"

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

MenuItem& Menu::Add(int x, int y, const char* label, MenuItem::Action action, int argument,
                    MenuItem::LiveLabel live) {
    MenuItem* item = new MenuItem(x, y, label, action, argument, live);
    items.Append(item);
    return *item;
}

bool Menu::TakeInput() { return false; }

namespace {
// A button under the pointer: an item with an action and, as it reads now, a label. The
// cursor runs -384..384; the menu's items are placed on 0..768 around 384, 384.
bool ButtonUnderPointer(MenuItem& item) {
    const int px = screen.cursorX + 387;
    const int py = screen.cursorY + 387;
    if (!item.action || px < item.x || px > item.x + item.width || py < item.y || py > item.y + item.height)
        return false;
    item.RefreshLabel();
    return item.label[0] != '\0';
}
}  // namespace

bool Menu::PointerOnButton() {
    for (int i = 0; i < items.count; ++i)
        if (ButtonUnderPointer(*static_cast<MenuItem*>(items.Get(i)))) return true;
    return false;
}

void Menu::HandlePointer(bool click) {
    const Menu* self = screen.currentMenu;
    for (int i = 0; i < items.count; ++i) {
        MenuItem* item = static_cast<MenuItem*>(items.Get(i));
        if (!ButtonUnderPointer(*item)) continue;
        if (!click && item != hovered) menuSounds.PlayHere(SoundMenuHover);
        hovered = item;
        if (!click) continue;
        menuSounds.PlayHere(SoundMenuClick);
        if (menus.sayMenus) {
            std::fprintf(stderr, "menu: chose %s\n", item->label);
            std::fflush(stderr);
        }
        item->Activate();
        // An action that replaced or closed the menu destroyed the current menu, which may
        // be this one: nothing of it may be touched any more.
        if (screen.currentMenu != self) return;
    }
}

void Menu::Draw() {
    for (int i = 0; i < items.count; ++i) static_cast<MenuItem*>(items.Get(i))->RefreshLabel();
    // A row that emptied since it was touched keeps no highlight.
    if (hovered && hovered->label[0]) {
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
        DrawLabel(item->label, PlaceLabel(*this, *item, viewport[3]).fontHeight);
    }
}
