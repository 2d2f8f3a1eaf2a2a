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
