# historico_bench: the run history over 100,000 schedule runs (200,000 task runs) against the
# in-process reference server: ms per page of 50 (server only and over HTTP; first, middle and
# last pages; one schedule and all; with the outcome filter), and ms to open the history window
# (offscreen) on a schedule with 10,000 runs until its grid and chart are painted.
if(TARGET vora_gui AND TARGET vora_backend)
  add_executable(historico_bench ${CMAKE_CURRENT_LIST_DIR}/historico_bench.cpp)
  target_link_libraries(historico_bench PRIVATE vora_gui vora_backend)
endif()
