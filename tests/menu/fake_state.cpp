// Temporary stand-ins for the game state and the window until they land.
class Menu;
int cursorX = 0;
int cursorY = 0;
Menu* currentMenu = nullptr;
bool menuOpen = false;
int quitRequests = 0;
void QuitProgram() { ++quitRequests; }
unsigned int FontListBase = 0;
