/*
 * Defines the single Machine instance the whole program shares.
 */
#include "machine/machine_state.h"

Machine machine;
