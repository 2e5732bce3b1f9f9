# agenda_bench: the schedules window with 500 schedules of 5 tasks each against the in-process
# reference server (offscreen): ms to open and per selection.
if(TARGET vora_gui AND TARGET vora_backend)
  add_executable(agenda_bench ${CMAKE_CURRENT_LIST_DIR}/agenda_bench.cpp)
  target_link_libraries(agenda_bench PRIVATE vora_gui vora_backend)
endif()
