# Registers a test program's cases with ctest as a few processes (GoogleTest
# shards) instead of one process per case: starting a sanitized program and its
# leak scan at exit cost more than most cases' own work. Run after each link of the
# program; writes the ctest script OUT that the test directory includes.
#
#   cmake -DEXE=<program> -DNAME=<area> -DOUT=<file> [-DFILTER=<gtest filter>]
#         [-DLABELS=<a|b>] [-DPER_SHARD=<n>] [-DMAX_SHARDS=<n>] [-DTIMEOUT=<s>]
#         -DWORKDIR=<dir> -P TestShards.cmake
#
# Each shard runs every case of its share in one process and prints only what
# fails (--gtest_brief), so a failing case shows its name and output in ctest's
# --output-on-failure log. The cases are dealt to the shards in turn, which keeps
# a program's slow and fast cases spread over its shards.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)

if(NOT PER_SHARD)
    set(PER_SHARD 20)
endif()
if(NOT MAX_SHARDS)
    set(MAX_SHARDS 8)
endif()
if(NOT TIMEOUT)
    set(TIMEOUT 900)
endif()
set(filter_args "")
if(FILTER)
    set(filter_args "--gtest_filter=${FILTER}")
endif()

execute_process(COMMAND "${EXE}" --gtest_list_tests ${filter_args}
                WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc
                TIMEOUT 120)
if(NOT rc EQUAL 0)
    file(REMOVE "${OUT}")
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

# Case lines are indented by two blanks under their suite's line.
string(REGEX MATCHALL "\n  [^\n]+" cases "\n${listing}")
list(LENGTH cases count)
math(EXPR shards "(${count} + ${PER_SHARD} - 1) / ${PER_SHARD}")
if(shards GREATER MAX_SHARDS)
    set(shards ${MAX_SHARDS})
elseif(shards LESS 1)
    set(shards 1)
endif()

string(REPLACE "|" ";" labels "${LABELS}")
set(script "# ${NAME}: ${count} cases in ${shards} processes (written by TestShards.cmake)\n")
foreach(i RANGE 1 ${shards})
    math(EXPR index "${i} - 1")
    set(test "${NAME}.${i}/${shards}")
    string(APPEND script
        "add_test([==[${test}]==] [==[${EXE}]==] --gtest_brief=1 ${filter_args})\n"
        "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]\n"
        "    TIMEOUT ${TIMEOUT} LABELS [==[${labels}]==]\n"
        "    ENVIRONMENT [==[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}]==])\n")
endforeach()

write_if_changed("${OUT}" "${script}")
