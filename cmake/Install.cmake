# Installed like a Linux program: both executables, the default Options.ini as the template of
# a first start, the desktop entry with its icons, AppStream metainfo, man pages and the
# systemd user unit; `cpack -G DEB` makes the Debian package.
include(GNUInstallDirs)
set(FELK_INSTALL_RES ${CMAKE_SOURCE_DIR}/resources/install)

install(TARGETS felkbot felkbotd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/Options.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/felkbot)
install(FILES ${FELK_INSTALL_RES}/felkbot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${FELK_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${FELK_INSTALL_RES}/felkbot.1 ${FELK_INSTALL_RES}/felkbotd.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# felkbotctl, its man page and the protocol of the control socket belong with felkbotd.
install(TARGETS felkbotctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${FELK_INSTALL_RES}/felkbotctl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/doc/control-protocol.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

configure_file(${FELK_INSTALL_RES}/felkbot.metainfo.xml.in ${CMAKE_BINARY_DIR}/install/io.github.felkbot.felkbot.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/io.github.felkbot.felkbot.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The unit names the installed executable under the prefix of the install (cmake --install
# --prefix, or the package's /usr), so it is written when installing; a user unit lives
# under lib/systemd/user.
install(CODE "
  set(FELK_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${FELK_INSTALL_RES}/felkbotd@.service.in\" \"${CMAKE_BINARY_DIR}/install/felkbotd@.service\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/install/felkbotd@.service DESTINATION lib/systemd/user)

set(CPACK_PACKAGE_NAME felkbot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Channel bot for Battle.net's text chat gateway")
set(CPACK_PACKAGE_CONTACT "FeLK`BoT maintainers <maintainers@users.noreply.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION "Logs one account into a chat server through the text chat gateway, directly or through
a SOCKS proxy, keeps a home channel, answers commands by access level, protects the
channel and talks to other bots. felkbot is the desktop program; felkbotd runs the same
bot without a window, also as a systemd user service (felkbotd@NAME).")
set(CPACK_STRIP_FILES ON)
# The window needs a display platform plugin, which Qt loads at run time; a server does not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-qpa-plugins)
include(CPack)
