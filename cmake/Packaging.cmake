# Installation layout and the Debian package.
#
# The program looks for its settings in the folder `ini` beside its own
# executable and never creates that folder, so the executable and `ini` live
# together in a folder of their own (TAVRO_PROGRAM_DIR). The desktop entry and
# the icons go where the desktop looks for them, under the install prefix.

include(GNUInstallDirs)

set(TAVRO_PROGRAM_DIR "/opt/tavro" CACHE PATH
    "Folder of the executable and of its ini folder (absolute)")
set(TAVRO_ICON_SIZES 16 24 32 48 64 128 256)

set(tavro_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
# The menu shows the same icon as the window.
set(tavro_icon_svg ${PROJECT_SOURCE_DIR}/src/window/pictures/app-icon.svg)
set(tavro_generated_dir ${PROJECT_BINARY_DIR}/packaging)

# Icons: the SVG is the source, the PNGs are rendered from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(tavro_icon_pngs)
foreach(size IN LISTS TAVRO_ICON_SIZES)
  set(png ${tavro_generated_dir}/icons/${size}x${size}/tavro-config.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tavro_generated_dir}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${tavro_icon_svg}
    DEPENDS ${tavro_icon_svg}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND tavro_icon_pngs ${png})
  install(FILES ${png}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tavro_icons ALL DEPENDS ${tavro_icon_pngs})
install(FILES ${tavro_icon_svg}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME tavro-config.svg)

configure_file(${tavro_packaging_dir}/tavro-config.desktop.in
  ${tavro_generated_dir}/tavro-config.desktop @ONLY)
install(FILES ${tavro_generated_dir}/tavro-config.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The program's own folder.
install(TARGETS tavro_conf RUNTIME DESTINATION ${TAVRO_PROGRAM_DIR})
install(DIRECTORY DESTINATION ${TAVRO_PROGRAM_DIR}/ini)

# The command line: on the PATH through a link (the program still finds its ini folder
# from its real path), with its manual page and bash completion.
file(MAKE_DIRECTORY ${tavro_generated_dir}/bin)
file(CREATE_LINK ${TAVRO_PROGRAM_DIR}/tavro_conf ${tavro_generated_dir}/bin/tavro_conf SYMBOLIC)
install(FILES ${tavro_generated_dir}/bin/tavro_conf DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(${tavro_packaging_dir}/tavro_conf.1.in ${tavro_generated_dir}/man/tavro_conf.1 @ONLY)
set(tavro_man_page ${tavro_generated_dir}/man/tavro_conf.1.gz)
add_custom_command(OUTPUT ${tavro_man_page}
  COMMAND gzip -9 -n -k -f ${tavro_generated_dir}/man/tavro_conf.1
  DEPENDS ${tavro_generated_dir}/man/tavro_conf.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(tavro_man_page ALL DEPENDS ${tavro_man_page})
install(FILES ${tavro_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tavro_packaging_dir}/tavro_conf.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME tavro_conf)

# A hand install (not a package build, which stages into DESTDIR) gives the ini
# folder to the installers' group at once; the package does it in postinst.
configure_file(${tavro_packaging_dir}/ini-group.cmake.in
  ${tavro_generated_dir}/ini-group.cmake @ONLY)
install(SCRIPT ${tavro_generated_dir}/ini-group.cmake)

# Debian package: `cmake --build build --target package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavro-config)
set(CPACK_PACKAGE_VENDOR "Tavro")
set(CPACK_PACKAGE_CONTACT "Tavro Config developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "settings editor of a Tavro installation (com.ini)")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavro 2018 - Config writes the local settings file com.ini of each computer\n"
    "of a Tavro installation, the database server and every workstation, and\n"
    "tests the database connection before saving.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps adds the libraries the executable links (Qt, libstdc++, libc).
# Listed by hand: Qt's SVG plugins (the icon), the Tahoma-metric font of the
# layout, adduser and acl for the group and the ini folder that postinst sets up.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-wine, adduser, acl")
# The connection test reports its failure message without the client libraries;
# the Qt translations give the message boxes' buttons the system's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libfbclient2, libmariadb3, qt6-translations-l10n")
configure_file(${tavro_packaging_dir}/debian/postinst.in
  ${tavro_generated_dir}/debian/postinst @ONLY)
configure_file(${tavro_packaging_dir}/debian/postrm.in
  ${tavro_generated_dir}/debian/postrm @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${tavro_generated_dir}/debian/postinst
    ${tavro_generated_dir}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

include(CPack)
