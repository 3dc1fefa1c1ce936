# Installs the build into a scratch prefix, then builds and runs an application that finds it
# with find_package(KRShared).
set(prefix ${BUILD_DIR}/package-check/prefix)
set(app ${BUILD_DIR}/package-check/app)
file(REMOVE_RECURSE ${BUILD_DIR}/package-check)
foreach(step
    "${CMAKE_COMMAND};--install;${BUILD_DIR};--prefix;${prefix}"
    "${CMAKE_COMMAND};-S;${SOURCE_DIR}/cmake/package-check;-B;${app};-DCMAKE_PREFIX_PATH=${prefix}"
    "${CMAKE_COMMAND};--build;${app}")
  execute_process(COMMAND ${step} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed: ${step}")
  endif()
endforeach()
execute_process(COMMAND ${app}/c RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the application failed")
endif()
