# The installed layout: GNUInstallDirs' folders under any prefix. The program finds its library
# and its data through paths relative to its own folder, so an installed tree can be moved or
# installed under another prefix (`cmake --install build --prefix ~/.local`).
include(GNUInstallDirs)

set(LUMK4R_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/lumk4r)
set(LUMK4R_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/romflash)
set(LUMK4R_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Romflash)

file(RELATIVE_PATH LUMK4R_DATA_FROM_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/lumk4r)
file(RELATIVE_PATH lumk4r_lib_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
# $ORIGIN/../lib: the installed program loads the Romflash installed beside it, not one that
# happens to be on the system.
set(CMAKE_INSTALL_RPATH "$ORIGIN/${lumk4r_lib_from_program}")
# Debian's packages want 0755 folders whatever the umask of whoever builds them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
