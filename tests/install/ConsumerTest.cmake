# Installs the build into a fresh prefix, builds the consumer project against
# the installed package alone, and runs its programs on data made here.
#   cmake -DBUILD_DIR=... -DWORK=... -DSOURCE=... -DSKINGEN=... -DPYTHON=... -DGENERATOR=...
#         -DC_COMPILER=... -DCXX_COMPILER=... -DBUILD_TYPE=... -DCXX_FLAGS=... -DLINK_FLAGS=... -P ConsumerTest.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
# Nothing of the tree is on the consumer's paths but the installed prefix.
run(${CMAKE_COMMAND} -S ${SOURCE}/consumer -B ${WORK}/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/build)

# The zip engine: Python's zipfile writes the archive and what it must yield.
run(${PYTHON} ${SOURCE}/make_archive.py ${WORK})
run(${WORK}/build/zip_consumer ${WORK}/package.zip ${WORK}/out)
file(READ ${WORK}/expected/list.txt listing)
if(NOT out STREQUAL listing)
  message(FATAL_ERROR "zip_consumer showed\n${out}\ninstead of\n${listing}")
endif()
file(GLOB_RECURSE expected RELATIVE ${WORK}/expected ${WORK}/expected/*)
list(REMOVE_ITEM expected list.txt)
foreach(file ${expected})
  run(${CMAKE_COMMAND} -E compare_files ${WORK}/expected/${file} ${WORK}/out/${file})
endforeach()
file(GLOB_RECURSE extracted RELATIVE ${WORK}/out ${WORK}/out/*)
list(SORT expected)
list(SORT extracted)
if(NOT extracted STREQUAL expected)
  message(FATAL_ERROR "zip_consumer extracted ${extracted} instead of ${expected}")
endif()

# The skin engine: the tree's generator draws the sample skin; what the
# consumer read must be what its definition and main picture say.
run(${SKINGEN} ${WORK}/skin)
run(${WORK}/build/skin_consumer ${WORK}/skin/SKIN.INI)
set(expected)
file(STRINGS ${WORK}/skin/SKIN.INI definition)
foreach(key skinname activepicturescount picture clientrect)
  set(value)
  foreach(line ${definition})
    if(line MATCHES "^${key}=(.+)$")
      set(value ${CMAKE_MATCH_1})
      break()
    endif()
  endforeach()
  if(value STREQUAL "")
    message(FATAL_ERROR "SKIN.INI has no ${key}")
  endif()
  if(key STREQUAL "picture")
    # The BMP's width and height (32-bit little-endian at 18 and 22; a
    # negative height is a top-down picture).
    file(READ ${WORK}/skin/${value} header OFFSET 18 LIMIT 8 HEX)
    set(size)
    foreach(at 0 8)
      string(SUBSTRING ${header} ${at} 8 v)
      string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" v ${v})
      math(EXPR v "0x${v}")
      if(v GREATER 2147483647)
        math(EXPR v "4294967296 - ${v}")
      endif()
      list(APPEND size ${v})
    endforeach()
    list(JOIN size x value)
  endif()
  string(APPEND expected "${key}=${value}\n")
endforeach()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "skin_consumer showed\n${out}\ninstead of\n${expected}")
endif()

message(STATUS "the consumer built against the installed package, and its programs gave what they should")
