# The program icon's one source is resources/brindlewick.svg; its PNG sizes
# are drawn from it at build time by rsvg-convert (librsvg2-bin).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(BRINDLEWICK_ICON ${PROJECT_SOURCE_DIR}/resources/brindlewick.svg)

# Adds the command that draws the icon, size x size pixels, into the PNG
# file output.
function(brindlewick_draw_icon size output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${output} ${BRINDLEWICK_ICON}
    DEPENDS ${BRINDLEWICK_ICON}
    VERBATIM)
endfunction()
