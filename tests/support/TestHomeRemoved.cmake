# Runs some tests of a test program with an empty folder for temporary files and
# fails when the program leaves its temporary home in it.
#   PROGRAM   the test program
#   FILTER    the tests to run (--gtest_filter)
#   WORK_DIR  the folder for temporary files, emptied first
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK_DIR} QT_QPA_PLATFORM=offscreen
                        ${PROGRAM} --gtest_filter=${FILTER}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_filter=${FILTER} failed: ${result}")
endif()
file(GLOB left "${WORK_DIR}/hlm-test-home-*")
if(left)
  message(FATAL_ERROR "left behind: ${left}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
