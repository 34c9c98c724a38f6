# `cmake --install` lays the game out as it runs: the program, the plug-in beside it (found
# through the program's $ORIGIN run path), the font and the generated art, all in one
# folder, plus a launcher on the PATH and a desktop entry.
include(GNUInstallDirs)
set(CORVELANE_GAME_DIR ${CMAKE_INSTALL_LIBDIR}/corvelane)

if(TARGET Corvelane AND TARGET ravik)
  install(TARGETS Corvelane ravik
    RUNTIME DESTINATION ${CORVELANE_GAME_DIR}
    LIBRARY DESTINATION ${CORVELANE_GAME_DIR})
endif()
install(FILES ${CMAKE_BINARY_DIR}/BORG9.ttf DESTINATION ${CORVELANE_GAME_DIR} OPTIONAL)
# Tells the game it is installed: it keeps its files in $XDG_DATA_HOME/corvelane
# (platform/data_folder.h), not in the folder it is started from.
file(WRITE ${CMAKE_BINARY_DIR}/packaging/installed.txt
  "Corvelane keeps its settings, replays and reports in $XDG_DATA_HOME/corvelane (~/.local/share/corvelane).\n")
install(FILES ${CMAKE_BINARY_DIR}/packaging/installed.txt DESTINATION ${CORVELANE_GAME_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/ResourceART DESTINATION ${CORVELANE_GAME_DIR} OPTIONAL)

configure_file(${CMAKE_SOURCE_DIR}/packaging/corvelane.in ${CMAKE_BINARY_DIR}/packaging/corvelane @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/corvelane DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/corvelane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
