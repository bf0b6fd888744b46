# The installed tree, one step per ctest test (tests/install/CMakeLists.txt):
#   install      `cmake --install` into PREFIX, afresh, with the installed-program test beside it
#   layout       every file in its place, nothing private installed, menu entry and metainfo valid
#   commandline  lumk4r and Voxline --help / --version from / with no display; gimbal-sim's options
#                in its man page, to which its help points
#   program      the program's pages and settings as installed, started from another folder
#   consumer     a program built with find_package(Romflash 1) and with pkg-config links and runs,
#                finding the header as <romflash/romflashlib.h> and as <romflashlib.h>

function(fail)
    string(JOIN "" message ${ARGN})
    message(FATAL_ERROR "${message}")
endfunction()

function(run)
    cmake_parse_arguments(R "" "WORKING_DIRECTORY;OUTPUT" "COMMAND" ${ARGN})
    if(NOT R_WORKING_DIRECTORY)
        set(R_WORKING_DIRECTORY ${PREFIX})
    endif()
    execute_process(COMMAND ${R_COMMAND} WORKING_DIRECTORY ${R_WORKING_DIRECTORY}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        string(JOIN " " command ${R_COMMAND})
        fail("${command}\n  in ${R_WORKING_DIRECTORY}\n  ended with ${result}\n${output}\n${errors}")
    endif()
    if(R_OUTPUT)
        set(${R_OUTPUT} "${output}" PARENT_SCOPE)
    endif()
endfunction()

# Without a display: no X, no Wayland, no platform chosen for Qt.
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)

if(STEP STREQUAL "install")
    file(REMOVE_RECURSE ${PREFIX})
    run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} WORKING_DIRECTORY ${BUILD_DIR})
    run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component InstallCheck
        WORKING_DIRECTORY ${BUILD_DIR})

elseif(STEP STREQUAL "layout")
    set(data ${DATADIR}/lumk4r)
    foreach(file
            ${BINDIR}/lumk4r ${BINDIR}/lumk4r-cli ${BINDIR}/gimbal-sim ${BINDIR}/Voxline
            ${LIBDIR}/libRomflash.so.1 ${LIBDIR}/libRomflash.so.${VERSION} ${LIBDIR}/libRomflash.so
            ${INCLUDEDIR}/romflash/romflashlib.h ${INCLUDEDIR}/romflash/romflashexport.h
            ${INCLUDEDIR}/romflash/upgradeevent.h ${INCLUDEDIR}/romflash/upgradestatus.h
            ${INCLUDEDIR}/romflash/romflashentrytag.h ${INCLUDEDIR}/romflash/romflashlimits.h
            ${LIBDIR}/cmake/Romflash/RomflashConfig.cmake ${LIBDIR}/cmake/Romflash/RomflashConfigVersion.cmake
            ${LIBDIR}/cmake/Romflash/RomflashTargets.cmake ${LIBDIR}/pkgconfig/romflash.pc
            ${data}/Packages.xml ${data}/language/LUMK4R_en.qm ${data}/language/LUMK4R_zh.qm
            ${data}/doc/en_US/setting.html ${data}/doc/zh_CN/info.html
            ${DATADIR}/applications/com.velko.lumk4r.desktop ${DATADIR}/metainfo/com.velko.lumk4r.metainfo.xml
            ${DATADIR}/icons/hicolor/16x16/apps/lumk4r.png ${DATADIR}/icons/hicolor/256x256/apps/lumk4r.png
            ${MANDIR}/man1/lumk4r.1.gz ${MANDIR}/man1/lumk4r-cli.1.gz ${MANDIR}/man1/gimbal-sim.1.gz
            ${MANDIR}/man1/Voxline.1.gz
            ${DATADIR}/bash-completion/completions/lumk4r-cli)
        if(NOT EXISTS ${PREFIX}/${file})
            fail("not installed: ${file}")
        endif()
    endforeach()
    # Only the library's public declarations; nothing of the program's build is left beside it.
    file(GLOB headers RELATIVE ${PREFIX}/${INCLUDEDIR}/romflash ${PREFIX}/${INCLUDEDIR}/romflash/*)
    list(SORT headers)
    set(public romflashentrytag.h romflashexport.h romflashlib.h romflashlimits.h upgradeevent.h
               upgradestatus.h)
    if(NOT headers STREQUAL public)
        fail("headers installed: ${headers}; the public ones are: ${public}")
    endif()
    file(GLOB stray ${PREFIX}/${BINDIR}/*.so* ${PREFIX}/${BINDIR}/sys.ini ${PREFIX}/${BINDIR}/language)
    if(stray)
        fail("files of the build folder installed beside the program: ${stray}")
    endif()
    file(READ_SYMLINK ${PREFIX}/${LIBDIR}/libRomflash.so link)
    if(NOT link STREQUAL "libRomflash.so.1")
        fail("libRomflash.so points to ${link}, not to libRomflash.so.1")
    endif()
    file(READ ${PREFIX}/${DATADIR}/applications/com.velko.lumk4r.desktop desktop)
    if(NOT desktop MATCHES "\nExec=lumk4r\n" OR NOT desktop MATCHES "\nIcon=lumk4r\n")
        fail("the menu entry does not start lumk4r with its icon:\n${desktop}")
    endif()
    find_program(READELF readelf)
    if(READELF)
        foreach(program lumk4r lumk4r-cli)
            run(COMMAND ${READELF} -d ${PREFIX}/${BINDIR}/${program} OUTPUT dynamic)
            if(NOT dynamic MATCHES "\\$ORIGIN/")
                fail("${program} does not find its library relative to itself:\n${dynamic}")
            endif()
            if(dynamic MATCHES "${BUILD_DIR}")
                fail("${program} still looks for libraries in the build folder:\n${dynamic}")
            endif()
        endforeach()
    endif()
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(DESKTOP_FILE_VALIDATE)
        run(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/${DATADIR}/applications/com.velko.lumk4r.desktop)
    endif()
    find_program(APPSTREAMCLI appstreamcli)
    if(APPSTREAMCLI)
        run(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/${DATADIR}/metainfo/com.velko.lumk4r.metainfo.xml)
    endif()

elseif(STEP STREQUAL "commandline")
    run(COMMAND ${no_display} ${PREFIX}/${BINDIR}/lumk4r --version WORKING_DIRECTORY / OUTPUT version)
    if(NOT version STREQUAL "LUM K-4R ${VERSION}\n")
        fail("lumk4r --version said: ${version}")
    endif()
    run(COMMAND ${no_display} ${PREFIX}/${BINDIR}/lumk4r --help WORKING_DIRECTORY / OUTPUT help)
    foreach(text "Usage: lumk4r" "--version" "dialout")
        string(FIND "${help}" "${text}" at)
        if(at EQUAL -1)
            fail("lumk4r --help does not mention ${text}:\n${help}")
        endif()
    endforeach()
    # The feedback program the same way, its options in its manual page.
    run(COMMAND ${no_display} ${PREFIX}/${BINDIR}/Voxline --version WORKING_DIRECTORY / OUTPUT voxlineVersion)
    if(NOT voxlineVersion STREQUAL "Voxline ${VERSION}\n")
        fail("Voxline --version said: ${voxlineVersion}")
    endif()
    run(COMMAND ${no_display} ${PREFIX}/${BINDIR}/Voxline --help WORKING_DIRECTORY / OUTPUT voxlineHelp)
    file(READ ${SOURCE_DIR}/packaging/man/Voxline.1.in voxlinePage)
    string(REGEX MATCHALL "\n  (-h, )?--[a-z-]+" voxlineOptions "${voxlineHelp}")
    list(LENGTH voxlineOptions count)
    if(count LESS 3)
        fail("Voxline --help lists only ${count} options:\n${voxlineHelp}")
    endif()
    foreach(option IN LISTS voxlineOptions)
        string(REGEX REPLACE ".*--" "" name "${option}")
        string(REPLACE "-" "\\-" escaped "${name}")
        string(FIND "${voxlinePage}" "\\-\\-${escaped}" at)
        if(at EQUAL -1)
            fail("Voxline's manual page does not describe --${name}")
        endif()
    endforeach()
    # lumk4r-cli from anywhere, without a display, with every option and exit code of its help in
    # its manual page.
    run(COMMAND ${no_display} ${PREFIX}/${BINDIR}/lumk4r-cli --version WORKING_DIRECTORY / OUTPUT cliVersion)
    if(NOT cliVersion STREQUAL "lumk4r-cli ${VERSION}\n")
        fail("lumk4r-cli --version said: ${cliVersion}")
    endif()
    run(COMMAND ${no_display} ${PREFIX}/${BINDIR}/lumk4r-cli --help WORKING_DIRECTORY / OUTPUT cliHelp)
    file(READ ${SOURCE_DIR}/packaging/man/lumk4r-cli.1.in cliPage)
    string(REGEX MATCHALL "\n  (-[a-z], )?--[a-z-]+" cliOptions "${cliHelp}")
    string(REGEX MATCHALL "\n +[0-9]+  " cliCodes "${cliHelp}")
    list(LENGTH cliOptions count)
    list(LENGTH cliCodes codeCount)
    if(count LESS 5 OR codeCount LESS 8)
        fail("lumk4r-cli --help lists only ${count} options and ${codeCount} exit codes:\n${cliHelp}")
    endif()
    foreach(option IN LISTS cliOptions)
        string(REGEX REPLACE ".*--" "" name "${option}")
        string(REPLACE "-" "\\-" escaped "${name}")
        string(FIND "${cliPage}" "\\-\\-${escaped}" at)
        if(at EQUAL -1)
            fail("lumk4r-cli's manual page does not describe --${name}")
        endif()
    endforeach()
    foreach(code IN LISTS cliCodes)
        string(STRIP "${code}" code)
        string(FIND "${cliPage}" ".B ${code}\n" at)
        if(at EQUAL -1)
            fail("lumk4r-cli's manual page does not describe exit code ${code}")
        endif()
    endforeach()
    # Every option the simulator takes is in its manual page.
    run(COMMAND ${no_display} ${PREFIX}/${BINDIR}/gimbal-sim --help WORKING_DIRECTORY / OUTPUT simHelp)
    # The help points to the manual page, which is installed, not to a file of the sources.
    string(FIND "${simHelp}" "gimbal-sim(1)" at)
    string(FIND "${simHelp}" "README" readme)
    if(at EQUAL -1 OR NOT readme EQUAL -1)
        fail("gimbal-sim --help does not point to its manual page:\n${simHelp}")
    endif()
    file(READ ${SOURCE_DIR}/packaging/man/gimbal-sim.1.in simPage)
    string(REGEX MATCHALL "\n  (-h, )?--[a-z0-9-]+" options "${simHelp}")
    list(LENGTH options count)
    if(count LESS 10)
        fail("gimbal-sim --help lists only ${count} options:\n${simHelp}")
    endif()
    foreach(option IN LISTS options)
        string(REGEX REPLACE ".*--" "" name "${option}")
        string(REPLACE "-" "\\-" escaped "${name}")
        string(FIND "${simPage}" "\\-\\-${escaped}" at)
        if(at EQUAL -1)
            fail("gimbal-sim's manual page does not describe --${name}")
        endif()
    endforeach()

elseif(STEP STREQUAL "program")
    # A working directory without the program's files, and a configuration folder of its own.
    set(elsewhere ${PREFIX}/../installed-elsewhere)
    file(REMOVE_RECURSE ${elsewhere})
    file(MAKE_DIRECTORY ${elsewhere}/work ${elsewhere}/config)
    run(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${elsewhere}/config
                ${PREFIX}/${BINDIR}/tst_installedprogram
        WORKING_DIRECTORY ${elsewhere}/work OUTPUT output)
    message("${output}")

elseif(STEP STREQUAL "consumer")
    set(build ${PREFIX}/../installed-consumer)
    file(REMOVE_RECURSE ${build})
    get_filename_component(qt_prefix ${QT_DIR}/../../.. ABSOLUTE)
    run(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/consumer -B ${build} -G ${CMAKE_GENERATOR}
                -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_PREFIX_PATH=${PREFIX};${qt_prefix}")
    run(COMMAND ${CMAKE_COMMAND} --build ${build})
    run(COMMAND ${build}/romflash-consumer OUTPUT output)
    message("${output}")
    # The same program through pkg-config.
    find_program(PKG_CONFIG NAMES pkgconf pkg-config)
    if(PKG_CONFIG)
        run(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${PREFIX}/${LIBDIR}/pkgconfig
                    ${PKG_CONFIG} --cflags --libs romflash OUTPUT flags)
        string(STRIP "${flags}" flags)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        file(REAL_PATH ${PREFIX}/${INCLUDEDIR}/romflash includes)
        string(REPLACE ";" " " shown "${flags}")
        if(NOT shown MATCHES "-I([^ ]*)/romflash( |$)")
            fail("romflash.pc gives no include folder: ${shown}")
        endif()
        file(REAL_PATH ${CMAKE_MATCH_1}/romflash given)
        if(NOT given STREQUAL includes)
            fail("romflash.pc's include folder ${given} is not the installed ${includes}")
        endif()
        run(COMMAND ${CXX} -std=c++17 -fPIC ${SOURCE_DIR}/tests/consumer/main.cpp ${flags}
                    -Wl,-rpath,${PREFIX}/${LIBDIR} -o ${build}/romflash-consumer-pc)
        run(COMMAND ${build}/romflash-consumer-pc)
    endif()

else()
    fail("unknown step ${STEP}")
endif()
