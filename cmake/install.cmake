# `cmake --install` lays the game out as it runs: the program, the server program, the
# plug-in beside the game (found through the program's $ORIGIN run path), the font and the
# generated art, all in one folder, plus a launcher of each program on the PATH and a
# desktop entry.
include(GNUInstallDirs)
# Debian's place for a game's own programs and libraries: lib/games/corvelane.
set(CORVELANE_GAME_DIR ${CMAKE_INSTALL_LIBDIR}/games/corvelane)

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

# The launchers: under /usr in Debian's place for games, /usr/games (on every player's
# PATH), under any other prefix in its bin.
foreach(CORVELANE_PROGRAM Corvelane corvelane-server)
  string(TOLOWER ${CORVELANE_PROGRAM} launcher)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/corvelane.in ${CMAKE_BINARY_DIR}/packaging/${launcher} @ONLY)
  install(CODE "
    set(launcher_dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(launcher_dir /usr/games)
    endif()
    file(INSTALL DESTINATION \"\${launcher_dir}\" TYPE PROGRAM FILES \"${CMAKE_BINARY_DIR}/packaging/${launcher}\")")
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/corvelane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/corvelane.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
  OPTIONAL)

# What a Debian package must carry beside the game: its copyright and its changelog,
# compressed as Debian's tools compress it (no name or time in the gzip header).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/linux/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/linux/changelog
  VERBATIM)
add_custom_target(corv_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvelane)

include(cmake/package.cmake)
