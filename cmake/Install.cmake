# What another CMake project needs to link the engines through
# find_package(Tarnwick COMPONENTS Zip Skin): the static libraries, their
# public headers and the package config. One export set per component, and one
# for the platform layer that both stand on.
include(CMakePackageConfigHelpers)
set(TW_PACKAGE_DIR lib/cmake/Tarnwick)

# tw_install(component TARGETS target... HEADERS folder...): the targets as
# Tarnwick::<name without tw_>, and the public headers below each folder into
# include/, where the targets' install interfaces look.
function(tw_install component)
  cmake_parse_arguments(arg "" "" "TARGETS;HEADERS" ${ARGN})
  foreach(target ${arg_TARGETS})
    string(REGEX REPLACE "^tw_" "" name ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  endforeach()
  install(TARGETS ${arg_TARGETS} EXPORT Tarnwick${component} ARCHIVE DESTINATION lib)
  foreach(folder ${arg_HEADERS})
    install(DIRECTORY ${folder}/ DESTINATION include)
  endforeach()
  install(EXPORT Tarnwick${component} NAMESPACE Tarnwick:: FILE Tarnwick${component}Targets.cmake
          DESTINATION ${TW_PACKAGE_DIR})
endfunction()

set(tw_platform_headers platform/include)
if(TW_BACKEND STREQUAL "headless")
  list(APPEND tw_platform_headers platform/headless/include)
endif()
tw_install(Platform TARGETS tw_platform HEADERS ${tw_platform_headers})
tw_install(Zip TARGETS tw_unzip tw_unzip_legacy tw_ppmd HEADERS unzip/include unzip/legacy/include)
tw_install(Skin TARGETS tw_skindata tw_skinpopups tw_skincontrols tw_skinform HEADERS skin/include)

configure_package_config_file(cmake/TarnwickConfig.cmake.in ${PROJECT_BINARY_DIR}/TarnwickConfig.cmake
                              INSTALL_DESTINATION ${TW_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TarnwickConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TarnwickConfig.cmake ${PROJECT_BINARY_DIR}/TarnwickConfigVersion.cmake
              cmake/TarnwickLibraries.cmake DESTINATION ${TW_PACKAGE_DIR})
