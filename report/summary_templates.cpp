/*
 * Builds the lines from picture pieces with the currency label between them as literal text, so
 * the label is not read as a field. The fields of a template must stand in the order in which the
 * caller hands its values to FormatLine.
 */
#include "report/summary_templates.h"

namespace dialsum {

LineTemplate ScreenRowTemplate(std::string_view currencyLabel) {
  return {FormatPiece(R"( ### \                             \  ##:\\:\\    )"),
          LiteralPiece(currencyLabel), FormatPiece("#,###.##    "), LiteralPiece(currencyLabel),
          FormatPiece("###.##")};
}

LineTemplate FileHeadTemplate() {
  return {FormatPiece(
      R"(Calls  \                             \   Time      Total Cost   Cost Per Call )")};
}

LineTemplate FileRowTemplate(std::string_view currencyLabel) {
  return {FormatPiece(R"(  ###  \                             \ ##:\\:\\   )"),
          LiteralPiece(currencyLabel), FormatPiece("  #,###.##    "), LiteralPiece(currencyLabel),
          FormatPiece(" ##.##")};
}

// The count and the cost have one digit more than in FileRowTemplate and one blank less before
// them, so both keep their width.
LineTemplate FileTotalTemplate(std::string_view currencyLabel) {
  return {FormatPiece(R"( ####  Total Number of \             \ ##:\\:\\   )"),
          LiteralPiece(currencyLabel), FormatPiece(" ##,###.##    "), LiteralPiece(currencyLabel),
          FormatPiece(" ##.##")};
}

LineTemplate GrandTotalTemplate(std::string_view currencyLabel) {
  return {FormatPiece(R"( ####  Total Calls Made In Period      ##:\\:\\   )"),
          LiteralPiece(currencyLabel), FormatPiece(" ##,###.##    "), LiteralPiece(currencyLabel),
          FormatPiece(" ##.##")};
}

}  // namespace dialsum
