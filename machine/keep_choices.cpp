/*
 * Saves settings or key bindings after a change, and shows the error as a notice when the save
 * fails.
 */
#include "machine/keep_choices.h"

#include <string>

#include "machine/key_bindings.h"
#include "program/notice.h"
#include "program/settings.h"

void KeepSettings() {
    std::string error;
    if (!SaveSettings(error)) ShowNotice(error);
}

void KeepKeyBindings() {
    std::string error;
    if (!SaveKeyBindings(error)) ShowNotice(error);
}
