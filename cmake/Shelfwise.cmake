# shelfwise_library(NAME DEPS... [EXCLUDE SOURCES...])
# Every .cpp below the calling folder belongs to the target NAME, except the EXCLUDE ones (absolute
# paths) that another target of the folder builds; headers are found from the repository root
# ("engine/core/GameObject.h"). A folder with no sources yet is an interface target.
function(shelfwise_library name)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(arg_EXCLUDE)
    list(REMOVE_ITEM sources ${arg_EXCLUDE})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    # Classes registered for the type scan know the library they belong to.
    target_compile_definitions(${name} PRIVATE SHELFWISE_MODULE="${name}")
    target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# shelfwise_test_suite(NAME DEPS...): every .cpp of the calling folder is one GoogleTest binary.
function(shelfwise_test_suite name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SHELFWISE_MODULE="${name}"
                                             SHELFWISE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             SHELFWISE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  shelfwise_link_whole(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SHELFWISE_DATA=${PROJECT_SOURCE_DIR}/data")
endfunction()

# Programs link the layer libraries whole: tables, templates and types register themselves from
# static objects that nothing else refers to, and a plain static link would drop them.
set(SHELFWISE_LAYERS engine engine_sdl foundation gameplay services meta home platform CACHE INTERNAL "")
function(shelfwise_link_whole target)
  foreach(lib ${SHELFWISE_LAYERS})
    if(TARGET ${lib})
      get_target_property(kind ${lib} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
      endif()
    endif()
  endforeach()
endfunction()
