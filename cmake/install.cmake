# `cmake --install` lays the game out as it runs: the program, the server program, the
# plug-in beside the game (found through the program's $ORIGIN run path), the font and the
# generated art, all in one folder, plus a launcher of each program on the PATH and a
# desktop entry.
include(GNUInstallDirs)
set(CORVELANE_GAME_DIR ${CMAKE_INSTALL_LIBDIR}/corvelane)

if(TARGET Corvelane AND TARGET ravik)
  install(TARGETS Corvelane ravik
    RUNTIME DESTINATION ${CORVELANE_GAME_DIR}
    LIBRARY DESTINATION ${CORVELANE_GAME_DIR})
endif()
if(TARGET corvelane-server)
  install(TARGETS corvelane-server RUNTIME DESTINATION ${CORVELANE_GAME_DIR})
endif()
install(FILES ${CMAKE_BINARY_DIR}/BORG9.ttf DESTINATION ${CORVELANE_GAME_DIR} OPTIONAL)
# Tells the game it is installed: it keeps its files in $XDG_DATA_HOME/corvelane
# (platform/data_folder.h), not in the folder it is started from.
file(WRITE ${CMAKE_BINARY_DIR}/packaging/installed.txt
  "Corvelane keeps its settings, replays and reports in $XDG_DATA_HOME/corvelane (~/.local/share/corvelane).\n")
install(FILES ${CMAKE_BINARY_DIR}/packaging/installed.txt DESTINATION ${CORVELANE_GAME_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/ResourceART DESTINATION ${CORVELANE_GAME_DIR} OPTIONAL)

foreach(CORVELANE_PROGRAM Corvelane corvelane-server)
  string(TOLOWER ${CORVELANE_PROGRAM} launcher)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/corvelane.in ${CMAKE_BINARY_DIR}/packaging/${launcher} @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/${launcher} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/corvelane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
