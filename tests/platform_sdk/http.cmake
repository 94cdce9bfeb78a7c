# The analytics client's upload tests (test_services) run a local collector with cpp-httplib,
# which Debian ships as a compiled library. Include after add_subdirectory(tests):
#   include(tests/platform_sdk/http.cmake)
find_library(KICKBACK_HTTPLIB_LIBRARY cpp-httplib)
if(KICKBACK_HTTPLIB_LIBRARY AND TARGET test_services)
  target_link_libraries(test_services PRIVATE ${KICKBACK_HTTPLIB_LIBRARY})
  target_compile_definitions(test_services PRIVATE KICKBACK_TEST_HTTPLIB=1)
endif()
