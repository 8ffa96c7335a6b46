# How the layers of DESIGN.md become libraries whose include paths hold only what each may use.
#
# A library's headers are included by their path below a root ("engine/base/Node.h" below the
# repository, "state/MainManager.h" below Classes/), so a root on an include path would show
# every folder under it. Instead each library gets a folder of the build tree that holds, for
# each of its own headers only, a one-line header that includes the real one by its full path;
# linking a library is what makes its folder visible. An include of anything else is "No such
# file or directory", and the compiler's messages name the real header, not a copy or a link.

# tevalon_expose(TARGET [NAME NAME] [ROOT DIR] [SCOPE PUBLIC|INTERFACE|PRIVATE] PATHS PATH...)
# Makes each PATH (a header, or a folder whose headers all count, below ROOT, the repository
# by default) includable by TARGET's users at the same relative path, from the build tree's
# include/NAME/ (NAME is TARGET unless given).
function(tevalon_expose target)
  cmake_parse_arguments(E "" "NAME;ROOT;SCOPE" "PATHS" ${ARGN})
  if(NOT E_NAME)
    set(E_NAME ${target})
  endif()
  if(NOT E_ROOT)
    set(E_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  if(NOT E_SCOPE)
    set(E_SCOPE PUBLIC)
  endif()
  set(dir ${PROJECT_BINARY_DIR}/include/${E_NAME})
  set(headers "")
  foreach(path ${E_PATHS})
    if(IS_DIRECTORY ${E_ROOT}/${path})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${E_ROOT}
        ${E_ROOT}/${path}/*.h ${E_ROOT}/${path}/*.hpp ${E_ROOT}/${path}/*.inc)
      list(APPEND headers ${found})
    elseif(EXISTS ${E_ROOT}/${path})
      list(APPEND headers ${path})
    else()
      message(FATAL_ERROR "tevalon_expose(${target}): ${E_ROOT}/${path} does not exist")
    endif()
  endforeach()
  # A tree made when these were links: the links go first, so nothing is written through them.
  file(GLOB_RECURSE links LIST_DIRECTORIES true ${dir}/*)
  foreach(link ${links})
    if(IS_SYMLINK ${link})
      file(REMOVE ${link})
    endif()
  endforeach()
  # Written only when they change, so a configure rebuilds nothing; those of headers gone go.
  file(GLOB_RECURSE stale RELATIVE ${dir} ${dir}/*)
  foreach(header ${headers})
    file(CONFIGURE OUTPUT ${dir}/${header} CONTENT "#include \"${E_ROOT}/${header}\"\n")
    list(REMOVE_ITEM stale ${header})
  endforeach()
  foreach(file ${stale})
    file(REMOVE ${dir}/${file})
  endforeach()
  target_include_directories(${target} ${E_SCOPE} ${dir})
endfunction()
