# Debian packages: `cpack -G DEB` in the build folder, or scripts/package. One package per
# install component (cmake/Install.cmake):
#   lumk4r           the program, its data, the menu entry, lumk4r-cli and the simulated gimbal
#   libromflash1     the Romflash library
#   libromflash-dev  Romflash's headers, CMake package and pkg-config file
# Dependencies on system libraries come from the binaries themselves (dpkg-shlibdeps): libudev1
# among them, for the port list. Building needs the packages of scripts/debian-packages.txt
# (libudev-dev among them); these are binary packages, with no source package's Build-Depends.

set(LUMK4R_MAINTAINER "VELKO <lumk4r@velko.example>" CACHE STRING
    "Maintainer named in the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumk4r)
set(CPACK_PACKAGE_VENDOR VELKO)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description below begins with its own synopsis line; an empty summary keeps
# CPack from putting the project's in front of it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_HOMEPAGE_URL ${LUMK4R_HOMEPAGE})
set(CPACK_PACKAGE_CONTACT ${LUMK4R_MAINTAINER})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Program Library Development)
set(CPACK_COMPONENT_PROGRAM_DEPENDS Library)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Library)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program needs libromflash1 of this very build (component dependency above); dpkg-shlibdeps
# finds the library beside the program in the build folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${LUMK4R_BIN_DIR})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME lumk4r)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION electronics)
# The texts are set in Arial; Liberation Sans has its metrics, so the fixed-size window's
# labels fit. Without a Chinese font the Chinese interface and help show empty boxes.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation")
# Help opens the PDF manual through xdg-open and the desktop's PDF viewer; without them the
# program says where the manual is.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS
    "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n, qt6-qpa-plugins, xdg-utils, evince | okular | mupdf | pdf-viewer")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "configuration assistant for the LUM K-4R camera gimbal
LUM K-4R sets up the LUM K-4R three-axis camera gimbal through a USB serial
adapter. It shows the gimbal's state, attitude, sensors and RC inputs live,
edits its parameters and writes them into the gimbal, runs, stops, calibrates
and saves it, backs its settings up to files and restores them, and flashes
new firmware through the gimbal's serial boot loader. The interface is in
English and Chinese.
.
lumk4r-cli does the same from a shell or a script: it lists the ports, reads
the gimbal's state, backs its parameters up and restores them, and flashes
firmware on many gimbals at once.
.
Voxline, started from the title bar, saves a problem report for support: the
user's description, the versions, the ports, the settings, the newest
parameter backups and the log, in one zip file. It sends nothing anywhere.
.
The package also holds gimbal-sim, a simulated gimbal on a pseudo-terminal for
trying the program without the hardware.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libromflash1)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# The shlibs file of libromflash1 (only it holds a library): programs built against 1.0.0 need
# at least that.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The loader runs ldconfig through its trigger, not from maintainer scripts. CPack writes a
# postinst and a postrm that call ldconfig for every library under /usr/lib unless the control
# files name scripts of their own; a postrm keeps a removed package in state "rc" until it is
# purged. The two names below are of no file, so CPack writes neither script and adds none:
# the package has no maintainer scripts and leaves nothing behind.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/debian/triggers
    ${PROJECT_SOURCE_DIR}/packaging/debian/no-maintainer-scripts/postinst
    ${PROJECT_SOURCE_DIR}/packaging/debian/no-maintainer-scripts/postrm)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "firmware flashing library for the LUM K-4R camera gimbal
Romflash leads the LUM K-4R gimbal's serial boot loader through a firmware
upgrade: it opens the port, sends the image block by block, checks every
reply and reports the run's progress to the program as Qt events.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libromflash-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "firmware flashing library for the LUM K-4R gimbal - development files
The headers, the CMake package (find_package(Romflash 1)) and the pkg-config
file (romflash) for building programs that flash the LUM K-4R gimbal's
firmware with the Romflash library.")

# Each package's copyright and changelog, as Debian wants them.
# The changelog's entry carries the project's version, as the packages do.
set(lumk4r_changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
set(lumk4r_changelog_gz ${lumk4r_changelog}.gz)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${lumk4r_changelog} @ONLY)
if(LUMK4R_GZIP)
    add_custom_command(OUTPUT ${lumk4r_changelog_gz}
        COMMAND ${LUMK4R_GZIP} -9nc ${lumk4r_changelog} > ${lumk4r_changelog_gz}
        DEPENDS ${lumk4r_changelog}
        VERBATIM)
    add_custom_target(lumk4r_changelog ALL DEPENDS ${lumk4r_changelog_gz})
endif()
foreach(component Program Library Development)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    if(LUMK4R_GZIP)
        install(FILES ${lumk4r_changelog_gz}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    endif()
endforeach()

include(CPack)
