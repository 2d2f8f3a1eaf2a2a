# The .ts sources live in resources/translations as tolvaris_<code>.ts; the build turns them into
# .qm files and places them where the program looks for them: <build>/Lang/<code>/.
set(VEXALINE_LANGUAGES en pt it zh sp)
set(VEXALINE_QM_FILES)
foreach(code IN LISTS VEXALINE_LANGUAGES)
    set(ts ${PROJECT_SOURCE_DIR}/resources/translations/tolvaris_${code}.ts)
    if(EXISTS ${ts})
        set(qm ${CMAKE_BINARY_DIR}/Lang/${code}/tolvaris_${code}.qm)
        add_custom_command(OUTPUT ${qm}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/Lang/${code}
            COMMAND Qt5::lrelease -silent ${ts} -qm ${qm}
            DEPENDS ${ts} VERBATIM)
        list(APPEND VEXALINE_QM_FILES ${qm})
    endif()
endforeach()
add_custom_target(translations ALL DEPENDS ${VEXALINE_QM_FILES})

# Refresh the .ts files from the sources by hand: cmake --build build --target update_translations
set(VEXALINE_TS_FILES)
foreach(code IN LISTS VEXALINE_LANGUAGES)
    list(APPEND VEXALINE_TS_FILES ${PROJECT_SOURCE_DIR}/resources/translations/tolvaris_${code}.ts)
endforeach()
add_custom_target(update_translations
    COMMAND Qt5::lupdate -no-obsolete -locations none ${PROJECT_SOURCE_DIR}/src
        -ts ${VEXALINE_TS_FILES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)

# The pictures of each language (waiting animations, paper formats) live beside the
# translations under Lang/<code>/images.
file(GLOB_RECURSE VEXALINE_LANG_FILES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/resources/Lang/*)
set(VEXALINE_LANG_COPIES)
foreach(src IN LISTS VEXALINE_LANG_FILES)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/resources/Lang ${src})
    set(dst ${CMAKE_BINARY_DIR}/Lang/${rel})
    add_custom_command(OUTPUT ${dst}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
        DEPENDS ${src} VERBATIM)
    list(APPEND VEXALINE_LANG_COPIES ${dst})
endforeach()

# Qt's own texts (standard buttons, file dialogs) come from Debian's Qt translations; each
# language folder gets its qtbase file under the name the program loads.
set(VEXALINE_QT_QM_DIR /usr/share/qt5/translations)
set(VEXALINE_QT_QM_en qtbase_en.qm)
set(VEXALINE_QT_QM_pt qtbase_pt_BR.qm)
set(VEXALINE_QT_QM_it qtbase_it.qm)
set(VEXALINE_QT_QM_zh qtbase_zh_CN.qm)
set(VEXALINE_QT_QM_sp qtbase_es.qm)
foreach(code IN LISTS VEXALINE_LANGUAGES)
    set(src ${VEXALINE_QT_QM_DIR}/${VEXALINE_QT_QM_${code}})
    if(EXISTS ${src})
        set(dst ${CMAKE_BINARY_DIR}/Lang/${code}/qtbase_${code}.qm)
        add_custom_command(OUTPUT ${dst}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
            DEPENDS ${src} VERBATIM)
        list(APPEND VEXALINE_LANG_COPIES ${dst})
    else()
        message(WARNING "Qt translation ${src} missing: install qttranslations5-l10n")
    endif()
endforeach()
add_custom_target(language_files ALL DEPENDS ${VEXALINE_LANG_COPIES})
