# `cmake --install build [--prefix DIR]`: the program, the simulator, the library for other
# programs and the program's data, in GNUInstallDirs' folders (cmake/InstallLayout.cmake).
# Three components, one per Debian package (cmake/Packaging.cmake):
#   Program      bin/lumk4r, bin/lumk4r-cli, bin/Voxline, bin/gimbal-sim, share/lumk4r/, the menu entry, icons, man pages,
#                lumk4r-cli's bash completion
#   Library      lib/libRomflash.so.1
#   Development  include/romflash/, lib/libRomflash.so, lib/cmake/Romflash/, lib/pkgconfig/

include(CMakePackageConfigHelpers)

set(lumk4r_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(lumk4r_packaging_build_dir ${PROJECT_BINARY_DIR}/packaging)

# The program, its command-line companion and the simulated gimbal that stands in for the gimbal
# in tests and demonstrations.
install(TARGETS lumk4r lumk4r-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Program)
# The feedback program the title bar starts, beside the program.
install(TARGETS Voxline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Program)
if(TARGET gimbal-sim)
    install(TARGETS gimbal-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Program)
endif()

# The program's data: what the build folder keeps beside the program.
install(FILES ${LUMK4R_QM_FILES} DESTINATION ${LUMK4R_INSTALL_DATADIR}/language COMPONENT Program)
install(FILES ${LUMK4R_PACKAGE_LIST} DESTINATION ${LUMK4R_INSTALL_DATADIR} COMPONENT Program)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/ DESTINATION ${LUMK4R_INSTALL_DATADIR}/doc COMPONENT Program)
# The manuals are built on their own (target `manual`); whatever is there at install time goes.
install(DIRECTORY ${LUMK4R_BIN_DIR}/Manual/ DESTINATION ${LUMK4R_INSTALL_DATADIR}/Manual
        COMPONENT Program OPTIONAL)

# The library and what another program needs to build against it.
install(TARGETS Romflash EXPORT RomflashTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library NAMELINK_COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Library
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    PUBLIC_HEADER DESTINATION ${LUMK4R_INSTALL_INCLUDEDIR} COMPONENT Development
    # <romflash/romflashlib.h> and <romflashlib.h> alike.
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} ${LUMK4R_INSTALL_INCLUDEDIR})
install(EXPORT RomflashTargets NAMESPACE Romflash:: FILE RomflashTargets.cmake
        DESTINATION ${LUMK4R_INSTALL_CMAKEDIR} COMPONENT Development)
configure_package_config_file(${lumk4r_packaging_dir}/RomflashConfig.cmake.in
    ${lumk4r_packaging_build_dir}/RomflashConfig.cmake
    INSTALL_DESTINATION ${LUMK4R_INSTALL_CMAKEDIR})
# A program built against 1.x runs with any later 1.x, as the library's SOVERSION says.
write_basic_package_version_file(${lumk4r_packaging_build_dir}/RomflashConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${lumk4r_packaging_build_dir}/RomflashConfig.cmake
              ${lumk4r_packaging_build_dir}/RomflashConfigVersion.cmake
        DESTINATION ${LUMK4R_INSTALL_CMAKEDIR} COMPONENT Development)
# romflash.pc keeps its paths relative to itself, so a moved prefix stays right.
file(RELATIVE_PATH ROMFLASH_PC_PREFIX_FROM_PCDIR
     ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" ROMFLASH_PC_PREFIX_FROM_PCDIR "${ROMFLASH_PC_PREFIX_FROM_PCDIR}")
configure_file(${lumk4r_packaging_dir}/romflash.pc.in ${lumk4r_packaging_build_dir}/romflash.pc @ONLY)
install(FILES ${lumk4r_packaging_build_dir}/romflash.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)

# Desktop integration: the menu entry, its icon in every size the theme has, the software
# centre's description and the manual pages.
# The desktop file's name is the program's identity on the desktop (app/startup.cpp).
set(LUMK4R_HOMEPAGE "https://lumk4r.example" CACHE STRING
    "The program's home page; the software centre loads its screenshots from there")
install(FILES ${lumk4r_packaging_dir}/com.velko.lumk4r.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Program)
configure_file(${lumk4r_packaging_dir}/com.velko.lumk4r.metainfo.xml.in
               ${lumk4r_packaging_build_dir}/com.velko.lumk4r.metainfo.xml @ONLY)
install(FILES ${lumk4r_packaging_build_dir}/com.velko.lumk4r.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Program)
install(DIRECTORY ${lumk4r_packaging_dir}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT Program)

# lumk4r-cli's bash completion, in bash-completion's own folder under the install prefix.
find_package(PkgConfig QUIET)
set(lumk4r_completions_dir ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
if(PKG_CONFIG_FOUND)
    pkg_get_variable(lumk4r_completions_full bash-completion completionsdir)
    pkg_get_variable(lumk4r_completions_prefix bash-completion prefix)
    if(lumk4r_completions_full AND lumk4r_completions_prefix)
        file(RELATIVE_PATH lumk4r_completions_dir ${lumk4r_completions_prefix} ${lumk4r_completions_full})
    endif()
endif()
install(FILES ${lumk4r_packaging_dir}/completion/lumk4r-cli DESTINATION ${lumk4r_completions_dir} COMPONENT Program)

find_program(LUMK4R_GZIP gzip)
set(lumk4r_man_pages lumk4r.1 lumk4r-cli.1 gimbal-sim.1 Voxline.1)
set(lumk4r_man_outputs)
foreach(page IN LISTS lumk4r_man_pages)
    # The page's header names the project's version.
    set(source ${lumk4r_packaging_build_dir}/man/${page})
    configure_file(${lumk4r_packaging_dir}/man/${page}.in ${source} @ONLY)
    if(LUMK4R_GZIP)
        # Compressed without name or time stamp, so every build gives the same bytes.
        set(output ${lumk4r_packaging_build_dir}/man/${page}.gz)
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${lumk4r_packaging_build_dir}/man
            COMMAND ${LUMK4R_GZIP} -9nc ${source} > ${output}
            DEPENDS ${source}
            VERBATIM)
    else()
        set(output ${source})
    endif()
    list(APPEND lumk4r_man_outputs ${output})
endforeach()
add_custom_target(lumk4r_man_pages ALL DEPENDS ${lumk4r_man_outputs})
install(FILES ${lumk4r_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Program)
