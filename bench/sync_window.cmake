# sync_window_bench: the synchronisation window on 20,000 companies in 15 bases against the
# in-process reference server (offscreen): time to a usable grid, the listing, and each page
# scrolled from top to bottom.
if(TARGET vora_gui AND TARGET vora_backend)
  add_executable(sync_window_bench ${CMAKE_CURRENT_LIST_DIR}/sync_window_bench.cpp)
  target_link_libraries(sync_window_bench PRIVATE vora_gui vora_backend)
endif()
