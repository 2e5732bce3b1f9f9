# sync_backup_bench: synchronisation processing and listing over HTTP (20,000 companies in 15
# bases), and a backup of 1 GB of base files against cp of the same files.
if(TARGET vora_servidor_teste)
  add_executable(sync_backup_bench ${CMAKE_CURRENT_LIST_DIR}/sync_backup_bench.cpp)
  target_link_libraries(sync_backup_bench PRIVATE vora_servidor_teste)
  target_include_directories(sync_backup_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/backend)
endif()
