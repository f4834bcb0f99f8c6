# Installed like a Linux program, in two parts that are also the two Debian packages of
# `cpack -G DEB`:
#   felkbotd  the bot without a window: its executable and man page, the systemd user unit and
#             the shared data (the default Options.ini, the template of a first start). It needs
#             QtCore and QtNetwork, not Qt Gui or Widgets, so a server installs no display stack.
#             Whatever else a headless user runs (felkbotctl) belongs here too: COMPONENT felkbotd.
#   felkbot   the window: its executable and man page, the desktop entry, icons and AppStream
#             metainfo; it depends on felkbotd for the shared data.
# Each package carries its copyright file, its changelog (made from NEWS) and lintian overrides.
include(GNUInstallDirs)
set(FELK_INSTALL_RES ${CMAKE_SOURCE_DIR}/resources/install)
set(FELK_PACKAGE_MAINTAINER "FeLK`BoT for Linux developers <felkbot@users.noreply.github.com>"
    CACHE STRING "The maintainer named in the Debian packages, their changelogs and copyright files")

# Man pages, changelogs and the copyright file as the packages carry them: gzip -9n, version in
# the man pages' footer.
set(FELK_DOC_OUT ${CMAKE_BINARY_DIR}/install)
set(FELK_DOC_FILES)
foreach(page felkbot felkbotd felkbotctl)
  set(in ${FELK_INSTALL_RES}/${page}.1)
  set(out ${FELK_DOC_OUT}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${out} -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${in} ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
  list(APPEND FELK_DOC_FILES ${out})
endforeach()
foreach(package felkbot felkbotd)
  set(out ${FELK_DOC_OUT}/doc/${package}/changelog.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FELK_DOC_OUT}/doc/${package}
    COMMAND ${CMAKE_COMMAND} -DNEWS=${CMAKE_SOURCE_DIR}/NEWS -DPACKAGE=${package}
            "-DMAINTAINER=${FELK_PACKAGE_MAINTAINER}" -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/NEWS ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake VERBATIM)
  list(APPEND FELK_DOC_FILES ${out})
endforeach()
add_custom_target(felkbot-doc-files ALL DEPENDS ${FELK_DOC_FILES})
configure_file(${FELK_INSTALL_RES}/copyright ${FELK_DOC_OUT}/copyright @ONLY)

# The daemon's package, with felkbotctl, its man page and the protocol of the control socket.
install(TARGETS felkbotd felkbotctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT felkbotd)
install(FILES ${FELK_DOC_OUT}/man/felkbotd.1.gz ${FELK_DOC_OUT}/man/felkbotctl.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT felkbotd)
install(FILES ${CMAKE_SOURCE_DIR}/doc/control-protocol.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/felkbotd
        COMPONENT felkbotd)
install(FILES ${CMAKE_SOURCE_DIR}/resources/Options.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/felkbot COMPONENT felkbotd)

# The unit names the installed executable under the prefix of this install (cmake --install
# --prefix, or the package's /usr), so it is written at install time, straight into the
# destination: two installs from one build tree never share a file. systemd looks for user
# units in lib/systemd/user under /usr and in share/systemd/user under any other prefix
# (/usr/local, ~/.local).
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(unitdir lib/systemd/user)
  else()
    set(unitdir share/systemd/user)
  endif()
  set(FELK_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${unitdir}/felkbotd@.service\")
  message(STATUS \"Installing: \${unit}\")
  file(READ \"${FELK_INSTALL_RES}/felkbotd@.service.in\" template)
  string(CONFIGURE \"\${template}\" text @ONLY)
  file(WRITE \"\${unit}\" \"\${text}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${unit}\")" COMPONENT felkbotd)

# The window's package.
install(TARGETS felkbot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT felkbot)
install(FILES ${FELK_DOC_OUT}/man/felkbot.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT felkbot)
install(FILES ${FELK_INSTALL_RES}/felkbot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT felkbot)
install(DIRECTORY ${FELK_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT felkbot)
configure_file(${FELK_INSTALL_RES}/felkbot.metainfo.xml.in ${FELK_DOC_OUT}/io.github.felkbot.felkbot.metainfo.xml @ONLY)
install(FILES ${FELK_DOC_OUT}/io.github.felkbot.felkbot.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT felkbot)

# Each package's own documents and lintian overrides.
foreach(package felkbot felkbotd)
  install(FILES ${FELK_DOC_OUT}/copyright ${FELK_DOC_OUT}/doc/${package}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${package})
  install(FILES ${FELK_INSTALL_RES}/lintian/${package} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          COMPONENT ${package})
endforeach()

set(CPACK_PACKAGE_NAME felkbot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Channel bot for Battle.net's text chat gateway")
set(CPACK_PACKAGE_CONTACT "${FELK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL felkbotd felkbot)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FELKBOTD_PACKAGE_NAME felkbotd)
set(CPACK_DEBIAN_FELKBOT_PACKAGE_NAME felkbot)
# Description lines of at most 80 characters; the first is the summary.
set(CPACK_DEBIAN_FELKBOTD_DESCRIPTION "Channel bot for Battle.net's text chat gateway (without a window)
Logs one account into a chat server through the text chat gateway, directly
or through a SOCKS proxy, keeps a home channel, answers commands by access
level, protects the channel and talks to other bots.
.
This package runs the bot without a window, on a terminal or as a systemd
user service (felkbotd@NAME). It needs no display.")
set(CPACK_DEBIAN_FELKBOT_DESCRIPTION "Channel bot for Battle.net's text chat gateway (desktop window)
Logs one account into a chat server through the text chat gateway, directly
or through a SOCKS proxy, keeps a home channel, answers commands by access
level, protects the channel and talks to other bots.
.
This package is the desktop program: the channel's traffic in two
colour-coded panes with a user list, menus and settings dialogs.")
set(CPACK_DEBIAN_FELKBOT_PACKAGE_DEPENDS "felkbotd (= ${PROJECT_VERSION})")
# The window needs a display platform plugin, which Qt loads at run time; a server does not.
set(CPACK_DEBIAN_FELKBOT_PACKAGE_RECOMMENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_FELKBOT_PACKAGE_SECTION net)
set(CPACK_DEBIAN_FELKBOTD_PACKAGE_SECTION net)
include(CPack)
