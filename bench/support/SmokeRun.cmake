# One quick run of a benchmark binary on a tiny collection, as a test: it must exit 0, run at
# least one case, and no case may report an error (SkipWithError included).
# Usage: cmake -DBENCH=<binary> -P SmokeRun.cmake
execute_process(
  COMMAND "${BENCH}" --benchmark_min_time=0.001 --benchmark_format=json
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE json
  ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} exited with ${rc}\n${log}\n${json}")
endif()
string(JSON count ERROR_VARIABLE parse_error LENGTH "${json}" benchmarks)
if(parse_error)
  message(FATAL_ERROR "${BENCH} wrote no benchmark report: ${parse_error}\n${log}\n${json}")
endif()
if(count EQUAL 0)
  message(FATAL_ERROR "${BENCH} ran no benchmark\n${log}")
endif()
set(failures "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" benchmarks ${i} name)
  string(JSON failed ERROR_VARIABLE missing GET "${json}" benchmarks ${i} error_occurred)
  if(NOT missing AND failed)
    string(JSON reason ERROR_VARIABLE no_reason GET "${json}" benchmarks ${i} error_message)
    string(APPEND failures "  ${name}: ${reason}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${BENCH}: cases failed\n${failures}")
endif()
message(STATUS "${BENCH}: ${count} cases ran")
