# cmake -DCPACK=cpack -DCONFIG=CPackConfig.cmake -DOUT=dir -DVERSION=x.y -DDPKG_DEB=...
#       -DVALIDATE=desktop-file-validate -DAPPSTREAMCLI=... -DMAN=man -P CheckPackage.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${OUT}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${out}")
endif()
file(GLOB debs ${OUT}/quorvane_${VERSION}_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one quorvane_${VERSION}_ARCH.deb in ${OUT}, found: ${debs}")
endif()

function(fail_unless_matches what text pattern)
    if(NOT text MATCHES "${pattern}")
        message(FATAL_ERROR "${what} does not match ${pattern}:\n${text}")
    endif()
endfunction()

# The control fields; the dependencies come from the libraries the programs link.
execute_process(COMMAND ${DPKG_DEB} --field ${debs} Package Version Architecture Depends
                OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
fail_unless_matches("the package's name" "${fields}" "Package: quorvane\n")
fail_unless_matches("the package's version" "${fields}" "Version: ${VERSION}\n")
fail_unless_matches("the package's architecture" "${fields}" "Architecture: amd64\n")
foreach(library libqt6widgets6 libqt6gui6 libqt6core6 "libqscintilla2-qt6-[0-9]+" libglib2.0-0)
    fail_unless_matches("Depends" "${fields}" "Depends:.* ${library} \\(>= ")
endforeach()

# The listing: every path with its mode and owner, e.g.
# "-rwxr-xr-x root/root 1234 2026-01-01 00:00 ./usr/bin/quorvane".
execute_process(COMMAND ${DPKG_DEB} --contents ${debs}
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
set(executables usr/bin/quorvane usr/bin/quorvane-compare usr/lib/quorvane/quorvane)
set(files
    usr/lib/quorvane/Homepage.url
    usr/lib/quorvane/Support.url
    usr/lib/quorvane/language/English.ini
    usr/lib/quorvane/language/German.ini
    usr/lib/quorvane/language/Russian.ini
    usr/share/applications/quorvane.desktop
    usr/share/metainfo/org.example.quorvane.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/quorvane.svg
    usr/share/man/man1/quorvane.1.gz
    usr/share/man/man1/quorvane-compare.1.gz)
foreach(page index open-files file-panels compare synchronize find save)
    list(APPEND files usr/lib/quorvane/help/${page}.html)
endforeach()
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND files usr/share/icons/hicolor/${size}x${size}/apps/quorvane.png)
endforeach()
foreach(path ${executables})
    fail_unless_matches("the listing" "${listing}" "\n-rwxr-xr-x root/root [^\n]* \\./${path}\n")
endforeach()
foreach(path ${files})
    fail_unless_matches("the listing" "${listing}" "\n-rw-r--r-- root/root [^\n]* \\./${path}\n")
endforeach()
# Nothing from the build tree or of the program's run time: no settings file,
# no tests, nothing outside /usr.
foreach(pattern "teskar\\.ini" "Teskar\\.ini" "/tests/" " \\./(etc|opt|home|tmp)/")
    if(listing MATCHES "${pattern}")
        message(FATAL_ERROR "the package holds ${pattern}:\n${listing}")
    endif()
endforeach()

# The files themselves, unpacked: the desktop entry and the AppStream file are
# valid, the manual pages show without a warning.
set(root ${OUT}/root)
execute_process(COMMAND ${DPKG_DEB} --extract ${debs} ${root} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${VALIDATE} ${root}/usr/share/applications/quorvane.desktop
                RESULT_VARIABLE invalid OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(invalid OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
set(metainfo ${root}/usr/share/metainfo/org.example.quorvane.metainfo.xml)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo}
                RESULT_VARIABLE invalid OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(invalid)
    message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()
file(READ ${metainfo} text)
fail_unless_matches("the AppStream file" "${text}" "<launchable type=\"desktop-id\">quorvane.desktop<")
fail_unless_matches("the AppStream file's newest release" "${text}"
                    "<releases>[ \n]*<release version=\"${VERSION}\"")
foreach(page quorvane quorvane-compare)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                            ${MAN} --warnings -E UTF-8 -l ${root}/usr/share/man/man1/${page}.1.gz
                    RESULT_VARIABLE failed OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
    if(failed OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "man ${page}: ${warnings}")
    endif()
    fail_unless_matches("man ${page}" "${shown}" "NAME\n +${page} +- ")
    fail_unless_matches("man ${page}" "${shown}" "\nEXIT STATUS\n")
endforeach()
file(REMOVE_RECURSE ${OUT})
