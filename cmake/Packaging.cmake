# `make package`: one Debian package per program (component), its dependencies read from the
# installed executable by dpkg-shlibdeps. The simulated driver is a development aid and is not
# installed: a packaged program finds the real driver through the system's library search.
# Packaging takes what the build made; `make package` builds first, and cpack must not start a
# whole build of its own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL kt-varne-settings kt-solan-settings)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Board settings maintainers")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# On a Wayland desktop the toolkit's Wayland plugin lets the programs run natively (their popups
# inside the main window); without it they run through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_KT-VARNE-SETTINGS_PACKAGE_NAME kt-varne-settings)
set(CPACK_COMPONENT_KT-VARNE-SETTINGS_DESCRIPTION
    "settings program of the KT-VARNE PC/104 board\n Shows the board's photograph with its jumper areas and keeps drawn jumpers in step with the base address, interrupt level and input filters.")
set(CPACK_DEBIAN_KT-SOLAN-SETTINGS_PACKAGE_NAME kt-solan-settings)
set(CPACK_COMPONENT_KT-SOLAN-SETTINGS_DESCRIPTION
    "settings program of the KT-SOLAN PC/104 board\n Shows the board's photograph with its jumper areas, the input-range jumpers, the installed boards and the calibration of the inputs.")
include(CPack)
