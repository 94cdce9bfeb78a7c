# The tests' stand-ins for the platform's Java library and the engine's activity
# (tests/platform_sdk/java/), compiled into ${CMAKE_BINARY_DIR}/java/kickback-test-java.jar; the
# JVM-backed tests of test_platform_sdk and test_services find both jars through
# KICKBACK_TEST_CLASSPATH and link the JVM (JNI::JVM) that they create. Include after
# platform_sdk/java.cmake and after add_subdirectory(tests):
#   include(tests/platform_sdk/java.cmake)
if(TARGET kickback_bridge_jar AND TARGET JNI::JVM)
  file(GLOB_RECURSE _kb_test_java CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/platform_sdk/java/*.java)
  set(CMAKE_JAVA_COMPILE_FLAGS --release 11)
  add_jar(kickback_test_java_jar SOURCES ${_kb_test_java} OUTPUT_NAME kickback-test-java OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
  unset(CMAKE_JAVA_COMPILE_FLAGS)
  get_target_property(_kb_test_jar kickback_test_java_jar JAR_FILE)
  foreach(_kb_target test_platform_sdk test_services)
    if(TARGET ${_kb_target})
      add_dependencies(${_kb_target} kickback_bridge_jar kickback_test_java_jar)
      target_link_libraries(${_kb_target} PRIVATE JNI::JVM)
      target_compile_definitions(${_kb_target} PRIVATE KICKBACK_TEST_CLASSPATH="${KICKBACK_BRIDGE_JAR}:${_kb_test_jar}")
    endif()
  endforeach()
endif()
