# tevalon_gzip(SOURCE OUT_VAR) compresses SOURCE at build time the way Debian wants manual
# pages and changelogs: gzip -9n, best compression and no name or time stamp in the header, so
# every build gives the same bytes. OUT_VAR receives the path of the .gz, for install(FILES).
function(tevalon_gzip source out_var)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "tevalon_gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  set(${out_var} ${copy}.gz PARENT_SCOPE)
endfunction()
