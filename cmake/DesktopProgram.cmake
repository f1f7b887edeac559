# desktop_program(TARGET NAME name BOARD board): makes an executable a desktop program. Draws
# its icon with appicon at build time, embeds the 256-pixel picture as the window icon (the
# resource named by PROGRAM_ICON), names the program to the desktop as NAME (PROGRAM_DESKTOP_NAME:
# its desktop entry and its windows' class), builds and installs the program as NAME with its
# desktop entry, its icon and its AppStream metainfo from the calling folder's desktop/ folder, and
# its printing module in the library directory's NAME folder. Each program installs as the package
# component NAME.
include(GNUInstallDirs)

set(DESKTOP_ICON_SIZES 48 128 256)

function(desktop_program TARGET)
    cmake_parse_arguments(ARG "" "NAME;BOARD" "" ${ARGN})
    set(icons ${CMAKE_CURRENT_BINARY_DIR}/icons)
    set(svg ${icons}/${ARG_NAME}.svg)
    set(pngs)
    foreach(size IN LISTS DESKTOP_ICON_SIZES)
        list(APPEND pngs ${icons}/${ARG_NAME}-${size}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${svg} ${pngs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
        COMMAND appicon --board ${ARG_BOARD} ${icons}
        DEPENDS appicon
        COMMENT "Drawing the icon of ${ARG_NAME}")

    embed_resources(${TARGET}_icon FILES ${icons}/${ARG_NAME}-256.png)
    target_link_libraries(${TARGET} PRIVATE ${TARGET}_icon)
    target_compile_definitions(${TARGET} PRIVATE PROGRAM_ICON="${ARG_NAME}-256.png" PROGRAM_DESKTOP_NAME="${ARG_NAME}")

    # Built and installed under its installed name, which its package, its desktop entry and its
    # own folder of libraries all use.
    set_target_properties(${TARGET} PROPERTIES OUTPUT_NAME ${ARG_NAME})
    set(component COMPONENT ${ARG_NAME})
    install(TARGETS ${TARGET} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${component})
    # The printing module, in the program's own folder under the library directory, where the
    # program looks for it from its own file.
    install(TARGETS platform_print LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/${ARG_NAME} ${component})
    install(FILES desktop/${ARG_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${component})
    install(FILES desktop/${ARG_NAME}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${component})
    set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${svg} DESTINATION ${hicolor}/scalable/apps ${component})
    foreach(size IN LISTS DESKTOP_ICON_SIZES)
        install(FILES ${icons}/${ARG_NAME}-${size}.png DESTINATION ${hicolor}/${size}x${size}/apps
                RENAME ${ARG_NAME}.png ${component})
    endforeach()

    # The shipped files must satisfy the desktop's own validators.
    if(BUILD_TESTING)
        add_test(NAME ${ARG_NAME}.desktop_entry_is_valid
                 COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${ARG_NAME}.desktop)
        add_test(NAME ${ARG_NAME}.metainfo_is_valid
                 COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${ARG_NAME}.metainfo.xml)
    endif()
endfunction()
