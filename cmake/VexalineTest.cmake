# vexaline_add_test(<name> [DEPENDS layer ...] [SOURCES extra.cpp ...] [TIMEOUT s]
#                   [ENVIRONMENT VAR=value ...] [LABELS l ...] [TZ zone ...])
# One Qt Test executable per test file tst_<name>.cpp in the calling folder. The test links
# the layers named by DEPENDS (vexaline_links, vexaline_qc_ui, vexaline_app, ...) with what
# they link, and the test support of each (tests/support): a test of a core links no window.
# Without DEPENDS it links the layer of its folder (tests/links: vexaline_links,
# tests/links/ui: vexaline_links_ui, tests/app: vexaline_app). GUI tests run offscreen. With
# TZ, the test is registered once per zone (name.zone) so time handling is checked under
# more than one offset.

# The layer a test folder mirrors: tests/<area> the core, tests/<area>/ui its windows.
function(vexaline_folder_layer out)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" layer ${folder})
    set(${out} vexaline_${layer} PARENT_SCOPE)
endfunction()

function(vexaline_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "DEPENDS;SOURCES;ENVIRONMENT;LABELS;TZ" ${ARGN})
    set(target tst_${name})
    if(NOT T_DEPENDS)
        vexaline_folder_layer(T_DEPENDS)
    endif()
    set(support)
    foreach(layer IN LISTS T_DEPENDS)
        string(REGEX REPLACE "^vexaline_" "vexaline_testsupport_" layer_support ${layer})
        if(NOT TARGET ${layer} OR NOT TARGET ${layer_support})
            message(FATAL_ERROR "${target}: ${layer} is no layer of the program")
        endif()
        list(APPEND support ${layer_support})
    endforeach()
    add_executable(${target} tst_${name}.cpp ${T_SOURCES}
        $<TARGET_OBJECTS:vexaline_resources>)
    target_link_libraries(${target} PRIVATE ${T_DEPENDS} ${support} Qt5::Test)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    # VEXALINE_LAN_LOOPBACK_ONLY: no test may let the LAN announce reach a real interface;
    # VEXALINE_ONLY_EXTRA_SERIAL_PORTS: nor greet the machine's own serial ports.
    set(env QT_QPA_PLATFORM=offscreen VEXALINE_LAN_LOOPBACK_ONLY=1
        VEXALINE_ONLY_EXTRA_SERIAL_PORTS=1
        VEXALINE_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        VEXALINE_BUILD_DIR=${CMAKE_BINARY_DIR} ${T_ENVIRONMENT})
    if(T_TZ)
        foreach(zone IN LISTS T_TZ)
            string(REPLACE "/" "_" zone_name ${zone})
            add_test(NAME ${name}.${zone_name} COMMAND ${target})
            set_tests_properties(${name}.${zone_name} PROPERTIES TIMEOUT ${T_TIMEOUT}
                ENVIRONMENT "${env};TZ=${zone}" LABELS "${T_LABELS}")
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${target})
        set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
            ENVIRONMENT "${env}" LABELS "${T_LABELS}")
    endif()
endfunction()

# A test that starts its own Xvfb (no network listener) runs twice: at a lab PC's 1366x768
# and at a large screen's 1920x1080 (the second run is registered as NAME.1920x1080).
function(vexaline_add_screen_test name)
    cmake_parse_arguments(S "" "TIMEOUT" "DEPENDS" ${ARGN})
    if(S_DEPENDS)
        set(S_DEPENDS DEPENDS ${S_DEPENDS})
    endif()
    vexaline_add_test(${name} TIMEOUT ${S_TIMEOUT} ${S_DEPENDS}
        ENVIRONMENT VEXALINE_SCREEN=1366x768)
    get_test_property(${name} ENVIRONMENT env)
    list(FILTER env EXCLUDE REGEX "^VEXALINE_SCREEN=")
    add_test(NAME ${name}.1920x1080 COMMAND tst_${name})
    set_tests_properties(${name}.1920x1080 PROPERTIES TIMEOUT ${S_TIMEOUT}
        ENVIRONMENT "${env};VEXALINE_SCREEN=1920x1080")
endfunction()
