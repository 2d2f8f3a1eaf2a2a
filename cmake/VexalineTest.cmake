# vexaline_add_test(<name> [SOURCES extra.cpp ...] [TIMEOUT s] [ENVIRONMENT VAR=value ...]
#                   [LABELS l ...] [TZ zone ...])
# One Qt Test executable per test file tst_<name>.cpp in the calling folder. GUI tests run
# offscreen. With TZ, the test is registered once per zone (name.zone) so time handling is
# checked under more than one offset.
function(vexaline_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;ENVIRONMENT;LABELS;TZ" ${ARGN})
    set(target tst_${name})
    add_executable(${target} tst_${name}.cpp ${T_SOURCES}
        $<TARGET_OBJECTS:vexaline_resources>)
    target_link_libraries(${target} PRIVATE vexaline_testsupport vexaline_app Qt5::Test)
    # The fixtures a few areas share sit in those areas' folders.
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/links
        ${PROJECT_SOURCE_DIR}/tests/patient ${PROJECT_SOURCE_DIR}/tests/qc
        ${PROJECT_SOURCE_DIR}/tests/report ${PROJECT_SOURCE_DIR}/tests/settings)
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
    cmake_parse_arguments(S "" "TIMEOUT" "" ${ARGN})
    vexaline_add_test(${name} TIMEOUT ${S_TIMEOUT} ENVIRONMENT VEXALINE_SCREEN=1366x768)
    get_test_property(${name} ENVIRONMENT env)
    list(FILTER env EXCLUDE REGEX "^VEXALINE_SCREEN=")
    add_test(NAME ${name}.1920x1080 COMMAND tst_${name})
    set_tests_properties(${name}.1920x1080 PROPERTIES TIMEOUT ${S_TIMEOUT}
        ENVIRONMENT "${env};VEXALINE_SCREEN=1920x1080")
endfunction()
