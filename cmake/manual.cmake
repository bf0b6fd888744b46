# The user manuals, English and Chinese: Markdown chapters from docs/manual/<language>/, the
# parameter reference generated from the parameter table, and screenshots of the real window
# taken against the simulated gimbal. pandoc makes one HTML file per language and WeasyPrint
# prints it, with Noto Sans CJK embedded, into the program folder's Manual/:
#
#     cmake --build build --target manual
#
# The tools come from scripts/debian-packages-manual.txt; without them there is no manual
# target, and the manual's tests are not registered. Each tool's path is a cache variable that
# a configure may give: -DLUMK4R_PANDOC=OFF builds as if pandoc were missing.

set(LUMK4R_MANUAL_DIR ${CMAKE_BINARY_DIR}/manual)
set(LUMK4R_MANUAL_SOURCE_DIR ${PROJECT_SOURCE_DIR}/docs/manual)
set(LUMK4R_MANUAL_OUTPUT_DIR ${LUMK4R_BIN_DIR}/Manual)
# The names the program's Help button opens.
set(LUMK4R_MANUAL_en "LUM-K-4R-en.pdf")
set(LUMK4R_MANUAL_zh "LUM K-4R-cn.pdf")
# The pictures the screenshot tool takes, each language alike.
set(LUMK4R_MANUAL_SHOTS basic toolbar statusbar tools calibrate import-refused upgrade-progress upgrade-done
    upgrade-failed)

find_program(LUMK4R_PANDOC pandoc DOC "pandoc, for the manuals' HTML (OFF: no manual)")
find_program(LUMK4R_WEASYPRINT weasyprint DOC "WeasyPrint, which prints the manuals (OFF: no manual)")
find_program(LUMK4R_PDFTOTEXT pdftotext DOC "pdftotext, for the manual's tests (OFF: no such tests)")
find_program(LUMK4R_PDFFONTS pdffonts DOC "pdffonts, for the manual's tests (OFF: no such tests)")
find_program(LUMK4R_PDFIMAGES pdfimages DOC "pdfimages, for the manual's tests (OFF: no such tests)")

set(missing)
foreach(tool PANDOC WEASYPRINT)
    if(NOT LUMK4R_${tool})
        list(APPEND missing ${tool})
    endif()
endforeach()
if(missing)
    message(STATUS "No user manual: ${missing} not found (install scripts/debian-packages-manual.txt)")
    return()
endif()
if(NOT TARGET lumk4r_testsupport)
    message(STATUS "No user manual: its screenshots need the simulated gimbal, which needs pseudo-terminals")
    return()
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/screenshots ${CMAKE_BINARY_DIR}/tools/screenshots)
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/parameterreference ${CMAKE_BINARY_DIR}/tools/parameterreference)

file(GLOB help_documents CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/*/*.html)
set(manual_pdfs)
foreach(lang en zh)
    if(lang STREQUAL "en")
        set(code 0)
    else()
        set(code 1)
    endif()
    set(work ${LUMK4R_MANUAL_DIR}/${lang})

    # Screenshots, from the program folder so that the help panes and the package list are found.
    set(shots)
    foreach(shot IN LISTS LUMK4R_MANUAL_SHOTS)
        list(APPEND shots ${work}/shots/${shot}.png)
    endforeach()
    add_custom_command(OUTPUT ${shots}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMK4R_BIN_DIR}/language
                ${LUMK4R_MANUAL_DIR}/shooter-${lang}/language
        # The backup the upgrade shot makes goes to a data folder of the build's, not the user's.
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${work}/data
                ${LUMK4R_MANUAL_DIR}/shooter-${lang}/lumk4r-screenshots --language ${code} --out ${work}/shots
        WORKING_DIRECTORY ${LUMK4R_BIN_DIR}
        DEPENDS lumk4r-screenshots gimbal-sim ${help_documents} ${LUMK4R_QM_FILES}
        COMMENT "Screenshots for the ${lang} manual"
        VERBATIM)

    # The parameter reference, from the program's parameter table.
    set(reference ${work}/65-parameter-reference.md)
    set(reference_inputs ${LUMK4R_MANUAL_SOURCE_DIR}/${lang}/parameter-reference.md.in
        ${LUMK4R_MANUAL_SOURCE_DIR}/controls.tsv)
    set(meanings)
    if(lang STREQUAL "zh")
        set(meanings --meanings ${LUMK4R_MANUAL_SOURCE_DIR}/zh/parameter-meanings.tsv)
        list(APPEND reference_inputs ${LUMK4R_MANUAL_SOURCE_DIR}/zh/parameter-meanings.tsv)
    endif()
    add_custom_command(OUTPUT ${reference}
        COMMAND lumk4r-parameterreference --language ${lang}
                --template ${LUMK4R_MANUAL_SOURCE_DIR}/${lang}/parameter-reference.md.in
                --controls ${LUMK4R_MANUAL_SOURCE_DIR}/controls.tsv ${meanings} --out ${reference}
        DEPENDS lumk4r-parameterreference ${reference_inputs}
        COMMENT "Parameter reference for the ${lang} manual"
        VERBATIM)

    # Chapters in the order of their file names, the generated one among them.
    file(GLOB chapters CONFIGURE_DEPENDS ${LUMK4R_MANUAL_SOURCE_DIR}/${lang}/[0-9]*.md)
    list(APPEND chapters ${reference})
    set(keyed)
    foreach(chapter IN LISTS chapters)
        get_filename_component(name ${chapter} NAME)
        list(APPEND keyed "${name}|${chapter}")
    endforeach()
    list(SORT keyed)
    set(ordered)
    foreach(entry IN LISTS keyed)
        string(REGEX REPLACE "^[^|]*\\|" "" chapter "${entry}")
        list(APPEND ordered ${chapter})
    endforeach()

    set(html ${work}/manual.html)
    add_custom_command(OUTPUT ${html}
        COMMAND ${LUMK4R_PANDOC} --from markdown-smart --to html5 --standalone
                --template ${LUMK4R_MANUAL_SOURCE_DIR}/template.html
                --toc --toc-depth 2 --number-sections
                --metadata-file ${LUMK4R_MANUAL_SOURCE_DIR}/${lang}/metadata.yaml
                --metadata version=${PROJECT_VERSION}
                --metadata css=${LUMK4R_MANUAL_SOURCE_DIR}/manual.css
                --metadata product-picture=${PROJECT_SOURCE_DIR}/resources/images/K_4R.png
                --output ${html} ${ordered}
        DEPENDS ${ordered} ${LUMK4R_MANUAL_SOURCE_DIR}/template.html
                ${LUMK4R_MANUAL_SOURCE_DIR}/${lang}/metadata.yaml
        COMMENT "HTML of the ${lang} manual"
        VERBATIM)

    set(pdf ${LUMK4R_MANUAL_OUTPUT_DIR}/${LUMK4R_MANUAL_${lang}})
    add_custom_command(OUTPUT ${pdf}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMK4R_MANUAL_OUTPUT_DIR}
        COMMAND ${LUMK4R_WEASYPRINT} --quiet ${html} ${pdf}
        DEPENDS ${html} ${shots} ${LUMK4R_MANUAL_SOURCE_DIR}/manual.css
                ${PROJECT_SOURCE_DIR}/resources/images/K_4R.png
        COMMENT "Printing ${LUMK4R_MANUAL_${lang}}"
        VERBATIM)
    list(APPEND manual_pdfs ${pdf})
endforeach()

add_custom_target(manual DEPENDS ${manual_pdfs})

# The manuals' tests build the manuals first, so that they check what the sources make now.
if(NOT BUILD_TESTING)
    return()
endif()
if(LUMK4R_PDFTOTEXT AND LUMK4R_PDFFONTS AND LUMK4R_PDFIMAGES)
    add_test(NAME manual_build COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target manual)
    set_tests_properties(manual_build PROPERTIES FIXTURES_SETUP manual TIMEOUT 600)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/manual ${CMAKE_BINARY_DIR}/tests/manual)
else()
    message(STATUS "The manual's tests need pdftotext, pdffonts and pdfimages (poppler-utils)")
endif()
