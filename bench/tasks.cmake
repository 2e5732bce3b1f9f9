# tasks_bench: the generic task editor opened on a type with 1,000 tasks and a base of 2,000
# companies, and the base changes, against the in-process reference server (offscreen).
if(TARGET vora_gui AND TARGET vora_backend)
  add_executable(tasks_bench ${CMAKE_CURRENT_LIST_DIR}/tasks_bench.cpp)
  target_link_libraries(tasks_bench PRIVATE vora_gui vora_backend)
endif()
