# rk350_add_test_files(LIBS lib... [PROPERTIES name value...] [POSIX_ONLY name...]) : every
# *Test.cpp in the calling folder (but the POSIX_ONLY ones in a Windows build) becomes one
# GoogleTest executable linked with LIBS and the shared test support, registered with CTest; a
# cross-build only builds them, for Wine. The executables land in tests-bin/, apart from the
# programs in bin/. Each test runs in a folder of its own, because committing a channel table
# writes "1.txt" into the current directory; the automatic backups of its transfers go into that
# folder too, never into the user's own.
function(rk350_add_test_files)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES;ENVIRONMENT;PROPERTIES;POSIX_ONLY" ${ARGN})
    file(GLOB test_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
    foreach(file IN LISTS test_files)
        get_filename_component(name ${file} NAME_WE)
        if(WIN32 AND name IN_LIST ARG_POSIX_ONLY)
            continue()
        endif()
        set(target ${name})
        add_executable(${target} ${file} ${ARG_SOURCES})
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} rk350_test_support GTest::gtest
                              GTest::gmock GTest::gtest_main)
        set_target_properties(${target} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
        if(CMAKE_CROSSCOMPILING)
            continue()
        endif()
        set(workdir ${CMAKE_CURRENT_BINARY_DIR}/work/${name})
        file(MAKE_DIRECTORY ${workdir})
        gtest_discover_tests(${target}
            WORKING_DIRECTORY ${workdir}
            DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "RK350_BACKUP_DIR=${workdir}/backups;${ARG_ENVIRONMENT}"
                       ${ARG_PROPERTIES})
    endforeach()
endfunction()
