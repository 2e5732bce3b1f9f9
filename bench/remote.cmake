# remote_bench: the remote layer's overhead over bare libcurl, against the in-process server.
find_package(CURL QUIET)
if(TARGET vora_remote AND TARGET vora_backend AND TARGET CURL::libcurl)
  add_executable(remote_bench ${CMAKE_CURRENT_LIST_DIR}/remote_bench.cpp)
  target_link_libraries(remote_bench PRIVATE vora_remote vora_backend CURL::libcurl)
endif()
