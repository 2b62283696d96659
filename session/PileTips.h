#pragma once

// Status bar texts that many games give their piles word for word. One copy each, so a
// game that means the same pile says it the same way.

namespace orv::tips {

inline constexpr char StockToFoundationsAndTableau[] = "Play cards from the Stock to the foundations and to the tableau";
inline constexpr char ReserveToFoundationsAndTableau[] =
    "Play cards from the Reserve to the foundations and to the tableau";
inline constexpr char TableauToFoundationsNoBuilding[] =
    "Play cards from the Tableau to the foundations    No building within the Tableau";
inline constexpr char StockTurnsToWaste[] = "Click on the Stock to turn over a card to the waste pile";
inline constexpr char EmptyStockRedeals[] = "Click on the empty Stock to redeal";

}  // namespace orv::tips
