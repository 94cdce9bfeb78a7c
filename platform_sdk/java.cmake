# The Java side of the native bridge (platform/services/sdk/java/: the proxies' invocation
# handler), compiled with javac into ${CMAKE_BINARY_DIR}/java/kickback-bridge.jar. On Android the
# same sources go into the app. Include from the top-level CMakeLists.txt:
#   include(platform_sdk/java.cmake)
# Sets KICKBACK_BRIDGE_JAR (empty when no JDK is found).
set(KICKBACK_BRIDGE_JAR "")
find_package(Java 11 COMPONENTS Development)
if(Java_FOUND)
  include(UseJava)
  file(GLOB_RECURSE _kb_bridge_java CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/services/sdk/java/*.java)
  set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -Xlint:all -Werror)
  add_jar(kickback_bridge_jar SOURCES ${_kb_bridge_java} OUTPUT_NAME kickback-bridge OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
  unset(CMAKE_JAVA_COMPILE_FLAGS)
  get_target_property(KICKBACK_BRIDGE_JAR kickback_bridge_jar JAR_FILE)
else()
  message(STATUS "No JDK: the Java bridge's handler class is not built")
endif()
