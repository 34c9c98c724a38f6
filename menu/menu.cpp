#include "menu/menu.h"

#include <algorithm>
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

// The game's own five menus close on Escape; those it has added go back one.
int Menu::EscapeTo() const { return 0; }

void Menu::Backdrop(int left, int bottom, int right, int top) {
    backdrop[0] = left;
    backdrop[1] = bottom;
    backdrop[2] = right;
    backdrop[3] = top;
}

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
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (backdrop[2] > backdrop[0]) {
        // Opaque, over everything of the game, the display's nearer plane too.
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glColor3f(0.02f, 0.04f, 0.1f);
        glLoadIdentity();
        glTranslatef(backdrop[0] / 384.0f - 1.0f, backdrop[1] / 384.0f - 1.0f, -1.0f);
        DrawBar((backdrop[2] - backdrop[0]) / 384.0f, (backdrop[3] - backdrop[1]) / 384.0f);
        glPopAttrib();
    }
    // A row that emptied since it was touched keeps no highlight. The highlight spans the
    // item, or its label where that reaches further.
    if (hovered && hovered->label[0]) {
        const LabelPlace place = PlaceLabel(*this, *hovered, viewport[3]);
        const float left = std::min(float(hovered->x), place.left);
        const float right = std::max(float(hovered->x + hovered->width), place.right);
        glEnable(GL_BLEND);
        glLoadIdentity();
        glTranslatef(left / 384.0f - 1.0f, hovered->y / 384.0f - 1.0f - 0.02f, -1.0f);
        DrawQuad((right - left) / 387.0f, hovered->height / 387.0f);
        glDisable(GL_BLEND);
    }
    for (int i = 0; i < items.count; ++i) {
        MenuItem* item = static_cast<MenuItem*>(items.Get(i));
        glLoadIdentity();
        glTranslatef(item->x / 384.0f - 1.0f, item->y / 384.0f - 1.0f, -1.0f);
        DrawLabel(item->label, PlaceLabel(*this, *item, viewport[3]).fontHeight);
    }
}
