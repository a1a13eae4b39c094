# cmake -DSYMBOL=<symbol svg> -DTEMPLATE=<icon.svg.in> -DOUT=<icon.svg> -P MakeIcon.cmake
# The game's icon: one of its own symbols on a plate, drawn from the symbol's SVG.
file(READ "${SYMBOL}" svg)
string(REGEX REPLACE "^[^<]*(<\\?[^>]*>[^<]*)?<svg[^>]*>" "" inner "${svg}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" VS_ICON_SYMBOL "${inner}")
if(VS_ICON_SYMBOL STREQUAL svg)
  message(FATAL_ERROR "${SYMBOL} is not an SVG drawing")
endif()
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
