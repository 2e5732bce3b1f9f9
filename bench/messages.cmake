# messages_bench: log rows appended to the log window, and message pages through the messages
# window against the in-process reference server (offscreen).
if(TARGET vora_gui AND TARGET vora_backend)
  add_executable(messages_bench ${CMAKE_CURRENT_LIST_DIR}/messages_bench.cpp)
  target_link_libraries(messages_bench PRIVATE vora_gui vora_backend)
  target_compile_definitions(messages_bench PRIVATE
    VORA_PASTA_RECURSOS="${CMAKE_SOURCE_DIR}/client/resources")
endif()
