# cmake -DBUILD_DIR=... -DPREFIX=... -DVALIDATE=desktop-file-validate -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    bin/quorvane
    lib/quorvane/quorvane
    lib/quorvane/Homepage.url
    lib/quorvane/Support.url
    lib/quorvane/language/English.ini
    lib/quorvane/language/German.ini
    lib/quorvane/language/Russian.ini
    share/applications/quorvane.desktop
    share/icons/hicolor/scalable/apps/quorvane.svg)
foreach(page index open-files file-panels compare synchronize find save patch changes)
    list(APPEND expected lib/quorvane/help/${page}.html)
endforeach()
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/quorvane.png)
endforeach()
foreach(path ${expected})
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# Nothing the program writes at run time belongs in the install.
if(EXISTS ${PREFIX}/lib/quorvane/teskar.ini)
    message(FATAL_ERROR "a settings file was installed")
endif()

# The launcher and the program are executable; the launcher finds the program
# through its own folder, also when called through a symbolic link.
foreach(path bin/quorvane lib/quorvane/quorvane)
    execute_process(COMMAND test -x ${PREFIX}/${path} RESULT_VARIABLE not_executable)
    if(not_executable)
        message(FATAL_ERROR "not executable: ${path}")
    endif()
endforeach()
file(READ ${PREFIX}/bin/quorvane launcher)
if(NOT launcher MATCHES "lib/quorvane/quorvane")
    message(FATAL_ERROR "the launcher does not start lib/quorvane/quorvane")
endif()
# It hands its arguments on: --version answers without a window.
execute_process(COMMAND ${PREFIX}/bin/quorvane --version RESULT_VARIABLE result
                OUTPUT_VARIABLE version ERROR_VARIABLE version_error)
if(NOT result EQUAL 0 OR NOT version STREQUAL "quorvane 1.0\n")
    message(FATAL_ERROR "bin/quorvane --version: ${result} ${version}${version_error}")
endif()
# A file manager hands the files chosen to the program.
file(STRINGS ${PREFIX}/share/applications/quorvane.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=quorvane %F")
    message(FATAL_ERROR "the desktop entry starts: ${exec}")
endif()

# Each PNG has the size its folder names (width and height at bytes 16..23).
foreach(size 16 22 24 32 48 64 128 256)
    file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/quorvane.png header
         LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 16 dimensions)
    string(SUBSTRING "${dimensions}" 0 8 w)
    string(SUBSTRING "${dimensions}" 8 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    if(NOT w EQUAL size OR NOT h EQUAL size)
        message(FATAL_ERROR "icon ${size}x${size} is ${w}x${h}")
    endif()
endforeach()

execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/quorvane.desktop
                RESULT_VARIABLE invalid OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(invalid OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
