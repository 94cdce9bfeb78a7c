# The libFuzzer program for the platform's event texts: fuzz_event_text, from
# tests/fuzz/event_text_fuzz.cpp and the event bridge's parsing sources, instrumented for
# coverage with AddressSanitizer and UndefinedBehaviorSanitizer. Built only when the compiler is
# clang and KICKBACK_FUZZ is ON; see tests/fuzz/README.md. Include from the top-level
# CMakeLists.txt once the libraries exist:
#   include(tests/fuzz/fuzz.cmake)
# (Without the fuzzer the same file is the ordinary test program test_fuzz, which replays the
# seed corpus.)
option(KICKBACK_FUZZ "Build the libFuzzer programs (clang only)" OFF)

if(KICKBACK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "KICKBACK_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++): no fuzz programs are built")
  elseif(NOT TARGET kb_core OR NOT TARGET kb_services)
    message(WARNING "KICKBACK_FUZZ: the core and services libraries are not part of this build: no fuzz programs are built")
  else()
    set(_kb_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # The parsing sources are compiled into the program itself, so that the fuzzer sees their
    # branches; the rest of the engine is linked uninstrumented.
    add_executable(fuzz_event_text
      ${CMAKE_CURRENT_LIST_DIR}/event_text_fuzz.cpp
      ${CMAKE_SOURCE_DIR}/platform_sdk/velmora_json.cpp
      ${CMAKE_SOURCE_DIR}/platform_sdk/velmora_event_sender_impl.cpp
      ${CMAKE_SOURCE_DIR}/platform_sdk/velmora_android_callback.cpp
      ${CMAKE_SOURCE_DIR}/platform_sdk/event.cpp)
    target_compile_definitions(fuzz_event_text PRIVATE KICKBACK_LIBFUZZER=1)
    target_compile_options(fuzz_event_text PRIVATE ${KICKBACK_WARNINGS} ${_kb_fuzz_flags})
    target_link_options(fuzz_event_text PRIVATE ${_kb_fuzz_flags})
    target_include_directories(fuzz_event_text PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_event_text PRIVATE kb_services kb_core nlohmann_json::nlohmann_json)
    set_target_properties(fuzz_event_text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)

    # `cmake --build <dir> --target fuzz_event_text_run`: a one-minute run over a working copy
    # of the seed corpus (new finds stay out of the source tree).
    set(_kb_fuzz_work ${CMAKE_BINARY_DIR}/fuzz/event_text_corpus)
    add_custom_target(fuzz_event_text_run
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_kb_fuzz_work}
      COMMAND $<TARGET_FILE:fuzz_event_text> -max_total_time=60 -max_len=4096
              -dict=${CMAKE_CURRENT_LIST_DIR}/event_text.dict ${_kb_fuzz_work} ${CMAKE_CURRENT_LIST_DIR}/corpus
      DEPENDS fuzz_event_text
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
      USES_TERMINAL)
  endif()
endif()
