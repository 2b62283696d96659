#include "session/GameInfo.h"

#include <algorithm>
#include <climits>

namespace orv {

namespace {

struct TInfoRow {
  std::string_view Difficulty, Decks, Categories, SimilarCodes;
};

// Difficulty, decks, categories (in code order), similar-games codes. Similar
// group k (0..76) has the code '0' + k.
constexpr TInfoRow InfoRows[GameCount] = {
    {"L1", "2", "5",    "0"    },  // 0 Windmill
    {"L2", "2", "57",   "1"    },  // 1 Topsy-Turvy Queens
    {"L2", "2", "57",   "1"    },  // 2 King's Secrets
    {"L2", "1", "56",   "2"    },  // 3 Canfield
    {"L3", "2", "7",    ""     },  // 4 In a Frame
    {"L3", "1", "7",    "3"    },  // 5 Obstacle Race
    {"L2", "1", "8",    "4"    },  // 6 King Albert
    {"L3", "1", "7:",   "5"    },  // 7 Troika
    {"L2", "1", "5",    "6"    },  // 8 Sir Tommy
    {"L2", "1", "5",    "6"    },  // 9 Lady Betty
    {"L3", "1", "1",    "7"    },  // 10 Bisley
    {"L1", "1", "0",    "89"   },  // 11 One Pack
    {"L1", "1", "57",   ":"    },  // 12 Turncoats
    {"L1", "1", "57",   ";"    },  // 13 Pharaoh
    {"L3", "1", "7:",   "<"    },  // 14 Flower Garden
    {"L3", "2", "2",    "="    },  // 15 Diplomat
    {"L1", "2", "7",    ">"    },  // 16 Twelve Sleeping Maids
    {"L1", "1", "0",    ""     },  // 17 Carpet
    {"L1", "1", "57",   ""     },  // 18 Short Direzuvev
    {"L3", "2", "7",    ""     },  // 19 Steeplechase
    {"L3", "2", "2",    "="    },  // 20 Elma
    {"L2", "2", "7",    "?"    },  // 21 Egyptian Pyramid
    {"L2", "2", "",     "@"    },  // 22 Simple
    {"L3", "2", "8",    "A"    },  // 23 Carlton
    {"L3", "1", ":",    "5"    },  // 24 Shamrocks
    {"L3", "2", "7",    "B"    },  // 25 Napoleon Leaves Moscow
    {"L3", "2", "7",    "B"    },  // 26 Napoleon Takes Moscow
    {"L3", "2", "2",    "CDE"  },  // 27 Forty Thieves
    {"L3", "1", "379",  "F"    },  // 28 Castle
    {"L1", "1", "7",    ""     },  // 29 Triple Union
    {"L1", "2", "57",   ""     },  // 30 Three Fir-trees
    {"L2", "2", "7",    "G"    },  // 31 Binding
    {"L2", "1", "35",   "H"    },  // 32 FreeCell
    {"L1", "1", "0",    "I"    },  // 33 Stacks
    {"L1", "2", "0",    ""     },  // 34 Sultan
    {"L2", "2", "7",    ""     },  // 35 Four Packs
    {"L3", "2", "2",    "C"    },  // 36 Josephine
    {"L1", "1", "1",    "7"    },  // 37 Martha
    {"L1", "2", "2",    "C"    },  // 38 Emperor
    {"L2", "2", "2",    "C"    },  // 39 Number Ten
    {"L1", "2", "2",    "C"    },  // 40 Indian
    {"L3", "2", "7",    ""     },  // 41 Banner
    {"L2", "2", "7",    "J"    },  // 42 Masquerade
    {"L3", "2", "0",    ""     },  // 43 Rectangle
    {"L1", "2", "7",    "K"    },  // 44 Desire
    {"L1", "1", "57",   "K"    },  // 45 Doubt
    {"L1", "2", "7",    "L"    },  // 46 Eight Sphinxes
    {"L2", "2", "7",    "M"    },  // 47 Braid
    {"L3", "2", "7",    ""     },  // 48 Stairs
    {"L3", "1", "57",   ""     },  // 49 Difficult Sequence
    {"L2", "2", "7",    "G"    },  // 50 Peppy
    {"L1", "2", "7",    "N"    },  // 51 New Manner
    {"L1", "2", "7",    "N"    },  // 52 Barricade
    {"L3", "1", ":",    "5"    },  // 53 Alternative
    {"L3", "1", "7:",   "5"    },  // 54 Beautiful Lutecia
    {"L2", "1", "17",   "7"    },  // 55 Martha +
    {"L1", "2", "",     "O"    },  // 56 Vassal
    {"L1", "2", "2",    "P"    },  // 57 Lucas
    {"L2", "2", "2",    "C"    },  // 58 Streets
    {"L1", "1", "0",    "<"    },  // 59 Brigade
    {"L2", "2", "7",    ""     },  // 60 Cornfield
    {"L1", "1", "3",    "H"    },  // 61 Eight Off
    {"L1", "2", "7",    ""     },  // 62 Voracious
    {"L3", "1", ">",    "Q"    },  // 63 Accordion
    {"L1", "2", "0",    ""     },  // 64 Alternations
    {"L1", "1", "5",    ""     },  // 65 Aces Up
    {"L2", "2", "7",    ">"    },  // 66 Twelve Sleeping Maids II
    {"L2", "1", "4",    "9RS"  },  // 67 Pyramid
    {"L2", "1", "5",    "T"    },  // 68 Six By Six
    {"L1", "1", "4",    "R"    },  // 69 Thirteens
    {"L1", "1", "4",    "U"    },  // 70 Doublets
    {"L1", "1", "4",    "U"    },  // 71 Nestor
    {"L1", "2", "4",    "U"    },  // 72 Pairs
    {"L1", "1", "0",    ""     },  // 73 Even and Odd
    {"L2", "2", "0",    "V"    },  // 74 Boulevard
    {"L2", "2", "2",    "C"    },  // 75 Confusion
    {"L1", "2", "2",    "C"    },  // 76 Napoleon's Square
    {"L3", "2", "2",    "W"    },  // 77 Corona
    {"L3", "2", "2",    "W"    },  // 78 Quadrangle
    {"L1", "2", "2",    "X"    },  // 79 Courtyard
    {"L1", "2", "0",    "Y"    },  // 80 Grandfather
    {"L1", "2", "0",    "Y"    },  // 81 Twenty
    {"L2", "2", "0",    "Y"    },  // 82 Colorado
    // Vertical deals one pack of 52 and is won with 52 cards discarded: the list shows one.
    {"L1", "1", "4",    "U"    },  // 83 Vertical
    {"L1", "1", "1",    "7"    },  // 84 Royal Family
    {"L2", "1", "5",    "Z"    },  // 85 Divorce
    {"L1", "1", "0",    "8"    },  // 86 Strip
    {"L1", "1", "57>",  ""     },  // 87 Deck
    {"L2", "2", "1",    "7"    },  // 88 Caprice
    {"L3", "2", "0",    "J"    },  // 89 Complicated
    {"L1", "1", "56",   "2"    },  // 90 Chameleon
    {"L1", "1", "56",   "2"    },  // 91 Storehause
    {"L1", "1", "457",  ""     },  // 92 Old Friend
    {"L2", "1", "457",  "["    },  // 93 Impatience
    {"L1", "2", "457",  "\\"   },  // 94 Fourteens
    {"L2", "1", "57",   "8"    },  // 95 Ants
    {"L2", "1", "0",    "8"    },  // 96 Four Leaf Clovers
    {"L1", "1", "15",   "]"    },  // 97 Baker's Dozen
    {"L2", "1", "5",    "^"    },  // 98 Russian Direzuvev
    {"L2", "2", "2",    "D"    },  // 99 Maria
    {"L2", "1", "8",    "4"    },  // 100 Raglan
    {"L1", "2", "7",    ""     },  // 101 Overage
    {"L1", "2", "7",    ""     },  // 102 King Solomon's Cave
    {"L2", "2", "78",   "_"    },  // 103 Kosynka
    {"L1", "2", "78",   "_"    },  // 104 Kosynka II
    {"L3", "1", "578",  "_"    },  // 105 Scarf
    {"L2", "1", "78",   "_"    },  // 106 White Scarf
    {"L2", "1", "578",  "_"    },  // 107 Scarf II
    {"L3", "1", "58",   "_"    },  // 108 Klondike
    {"L2", "1", "58",   "_"    },  // 109 Klondike II
    {"L2", "2", "5",    "`"    },  // 110 Intrigue
    {"L1", "1", "5",    "I"    },  // 111 Cruel
    {"L3", "1", "58",   "_"    },  // 112 Agnes
    {"L3", "1", "8",    "4"    },  // 113 Somerset
    {"L2", "2", "8",    "a"    },  // 114 Steps
    {"L3", "2", "1",    "7"    },  // 115 Blockade
    {"L3", "2", "2",    "A"    },  // 116 Giant
    {"L1", "1", "58",   "_"    },  // 117 Thumb and Pouch
    {"L2", "2", "7",    "@"    },  // 118 Constitution
    {"L1", "2", "7",    "L"    },  // 119 Eight Sages
    {"L1", "1", "157",  "7"    },  // 120 Star
    {"L3", "1", "79",   "b"    },  // 121 Masterpiece
    {"L3", "1", "79",   "b"    },  // 122 Stay-at-home
    {"L3", "1", "9",    "F"    },  // 123 Beleaguered Castle
    {"L3", "1", "79",   "b"    },  // 124 Favorite
    {"L2", "1", "79",   "F"    },  // 125 Beleaguered Castle II
    {"L3", "1", "9",    "c"    },  // 126 Fortress
    {"L2", "1", "9",    "F"    },  // 127 Citadel
    {"L3", "1", "9",    "F"    },  // 128 Streets and Alleys
    {"L3", "1", "9",    "c"    },  // 129 Chessboard
    {"L2", "2", "7",    "C"    },  // 130 Granny's Patience
    {"L3", "2", "7",    "d"    },  // 131 Guard of Honour
    {"L3", "2", "0",    "d"    },  // 132 Terrace
    {"L3", "2", "0",    "d"    },  // 133 Blondes and Brunettes
    {"L1", "1", "57",   ""     },  // 134 Vague
    {"L3", "1", "1",    "]"    },  // 135 Good Measure
    {"L1", "1", "15",   "]"    },  // 136 Spanish Patience
    {"L1", "1", "15",   "]"    },  // 137 Castles in Spain
    {"L2", "1", "5",    ""     },  // 138 Canister
    {"L2", "1", "1",    "]"    },  // 139 Scotch Patience
    {"L2", "1", ":",    "5"    },  // 140 Trefoil
    {"L2", "1", "35",   "@"    },  // 141 Stalactites
    {"L2", "2", "0",    "Z"    },  // 142 Toad
    {"L2", "2", "7",    "Z"    },  // 143 Depot
    {"L2", "2", "7",    "Z"    },  // 144 Double Toad
    {"L2", "1", "35",   "H"    },  // 145 Baker's Game
    {"L2", "2", "79",   "F"    },  // 146 Avenue
    {"L1", "1", "56",   "2"    },  // 147 Rainbow
    {"L1", "1", "457",  "["    },  // 148 Polish Patience
    {"L3", "2", "27",   "C"    },  // 149 Bureau
    {"L1", "1", "5",    ":e"   },  // 150 Fortune's Favor
    {"L3", "2", "27",   "C"    },  // 151 Yeast Dough
    {"L2", "2", "57",   "1"    },  // 152 Locked Duziz
    {"L2", "2", "7",    "6"    },  // 153 Swedish Patience
    {"L3", "2", "8",    "_"    },  // 154 Batsford
    {"L1", "1", "58",   "f"    },  // 155 Blind Alleys
    {"L2", "1", "58",   "_"    },  // 156 Whitehead
    {"L2", "1", "57",   ""     },  // 157 Guards Collar
    {"L2", "2", "59",   "Fg"   },  // 158 Congress
    {"L1", "2", "59",   "Fg"   },  // 159 Sheaf
    {"L3", "1", "5",    "6"    },  // 160 Calculation
    {"L3", "2", "7",    "6"    },  // 161 Pythagor
    {"L3", "1", "5",    "6"    },  // 162 Four Kings
    {"L2", "2", "7",    "h"    },  // 163 Picture Gallery
    {"L3", "2", "7",    "h"    },  // 164 Picture Gallery II
    {"L2", "2", "17",   "7"    },  // 165 Hayfield
    {"L2", "1", "58",   "f"    },  // 166 EastHaven
    {"L2", "2", "2",    "P"    },  // 167 Limited
    {"L1", "1", "5",    "8"    },  // 168 Robert
    {"L1", "1", "58",   "f"    },  // 169 Westcliff
    {"L3", "2", "17",   "7"    },  // 170 Zigzag Course
    {"L1", "2", "",     "i"    },  // 171 Cotillion
    {"L2", "2", "7",    "h"    },  // 172 Shifting Depots
    {"L2", "2", "7",    "@h"   },  // 173 Ingenuous
    {"L1", "1", "56",   "2"    },  // 174 Dutchess
    {"L1", "2", "",     "j"    },  // 175 Tournament
    {"L1", "1", "4",    "R"    },  // 176 Five Piles
    {"L1", "1", "4",    "R"    },  // 177 Simple Addition
    {"L2", "1", ">",    "Q"    },  // 178 Royal Marriage
    {"L2", "1", "57",   ";"    },  // 179 Snowball
    {"L2", "1", ";",    "k"    },  // 180 Scorpion
    {"L2", "2", ";",    "k"    },  // 181 Spider
    {"L3", "1", "5;",   "kl"   },  // 182 Spiderette
    {"L3", "1", ":",    "5"    },  // 183 Fan
    {"L2", "2", "7",    ""     },  // 184 Inside Out
    {"L1", "1", "45",   "R"    },  // 185 Take Fourteen
    {"L1", "1", "4",    "U"    },  // 186 Monte Carlo
    {"L1", "2", "8",    "_"    },  // 187 Double Klondike
    {"L1", "1", "7",    ""     },  // 188 Phalanx
    {"L1", "2", "0",    ""     },  // 189 Mount Olympus
    {"L1", "1", "5>",   ""     },  // 190 Travellers
    {"L1", "2", "457",  "\\"   },  // 191 Kimberly
    {"L3", "1", "4",    "S"    },  // 192 Triangle
    {"L2", "1", "",     ""     },  // 193 Concentration
    {"L2", "1", "5",    "m"    },  // 194 Osmosis
    {"L2", "1", "5",    "m"    },  // 195 Peek
    {"L2", "1", "5",    "n"    },  // 196 Four Seasons
    {"L1", "1", "",     "en"   },  // 197 Simplicity
    {"L2", "1", "5",    "n"    },  // 198 Little Windmill
    {"L2", "1", "5",    "n"    },  // 199 Florentine
    {"L3", "2", "2",    "C"    },  // 200 Floradora
    {"L3", "2", "2",    "C"    },  // 201 Forty and Eight
    {"L3", "2", "2",    "C"    },  // 202 Famous Fifty
    {"L3", "2", "",     ""     },  // 203 Club
    {"L1", "2", "",     "Lg"   },  // 204 Red and Black
    {"L3", "2", "",     "o"    },  // 205 Alhambra
    {"L1", "2", "",     "O"    },  // 206 Peacock Tail
    {"L2", "2", "",     "X"    },  // 207 British Square
    {"L1", "2", "2",    "X"    },  // 208 Square
    {"L1", "2", "2",    "X"    },  // 209 Deuces
    {"L2", "2", "",     ""     },  // 210 Royal Rendezvous
    {"L1", "2", "5",    "p"    },  // 211 Precedence
    {"L3", "2", "8",    "_"    },  // 212 Seven Devils
    {"L1", "1", "5",    "i"    },  // 213 Captive Queens
    {"L1", "2", "5",    "q"    },  // 214 Patriarchs
    {"L2", "2", ":",    "5"    },  // 215 Intelligence
    {"L2", "2", "0",    "V"    },  // 216 Royal Cotillion
    {"L2", "2", ":",    ""     },  // 217 The Plot
    {"L1", "1", "45",   "r"    },  // 218 Block Ten
    {"L1", "2", "",     "s"    },  // 219 Kingdom
    {"L1", "2", "7",    "s"    },  // 220 Horizon
    {"L2", "1", "5",    "^"    },  // 221 Yukon
    {"L2", "1", ";",    "k"    },  // 222 Wasp
    {"L2", "2", ";",    "k"    },  // 223 Open Spider
    {"L2", "2", ";",    "k"    },  // 224 Black Widow
    {"L2", "1", ";",    "k"    },  // 225 Open Scorpion
    {"L1", "1", ";",    "k"    },  // 226 Simple Simon
    {"L2", "2", "",     "@"    },  // 227 German Patience
    {"L3", "2", "2",    "t"    },  // 228 Imperial Guards
    {"L3", "2", "2",    "A"    },  // 229 Giant II
    {"L2", "2", "6",    "2"    },  // 230 Double Canfield
    {"L1", "1", "45",   "U"    },  // 231 Marriages
    {"L2", "2", "7",    "?"    },  // 232 Devil's Bridge
    {"L1", "2", "2",    "D"    },  // 233 Midshipman
    {"L2", "1", "5",    "u"    },  // 234 Trusty Twelve
    {"L2", "1", "5",    "u"    },  // 235 Knotty Nines
    {"L2", "1", "2",    "C"    },  // 236 Big Forty
    {"L1", "1", "2",    "C"    },  // 237 Ali Baba
    {"L2", "2", "",     "v"    },  // 238 Shady Lanes
    {"L3", "2", "",     "v"    },  // 239 Twilight Zone
    {"L1", "1", "45",   "Ur"   },  // 240 Simple Pairs
    {"L1", "1", "56",   "2"    },  // 241 Dealer's Dozen
    {"L2", "1", "",     "8"    },  // 242 Squared Away
    {"L1", "2", "2",    "C"    },  // 243 Thirty-Nine Steps
    {"L1", "2", "",     "0"    },  // 244 Dutch Windmill
    {"L1", "1", "5",    ""     },  // 245 Lucky Thirteen
    {"L3", "1", "5",    ""     },  // 246 Little Spider
    {"L1", "1", "57",   ""     },  // 247 Prisoner
    {"L1", "1", "45",   "U"    },  // 248 Criss-Cross
    {"L1", "1", "",     "6"    },  // 249 Strategy
    {"L3", "1", "5;",   "l"    },  // 250 Will o' the Wisp
    {"L3", "1", "5>",   ""     },  // 251 Tower of Pisa
    {"L1", "1", "5>",   ""     },  // 252 Perpetual Motion
    {"L1", "2", "6",    "2"    },  // 253 American Toad
    {"L2", "1", "56",   "2"    },  // 254 Superior Canfield
    {"L2", "1", "67",   "2"    },  // 255 Superior Canfield II
    {"L2", "1", "56",   "2"    },  // 256 Selective Canfield
    {"L1", "1", "5",    "6"    },  // 257 Direzuvev Piquet
    {"L1", "1", "5",    "6"    },  // 258 Amazons
    {"L2", "2", "7",    "w"    },  // 259 Swiss
    {"L1", "2", "27",   "C"    },  // 260 Jamestown
    {"L3", "2", "",     "w"    },  // 261 St. Helena
    {"L1", "1", "47",   "U"    },  // 262 Ninny
    {"L1", "1", "45",   "U"    },  // 263 The Wish
    {"L2", "1", "7>",   "x"    },  // 264 Four Ways
    {"L2", "1", "<>",   "x"    },  // 265 Gaps
    {"L1", "1", "7<>",  "x"    },  // 266 Gallery
    {"L1", "1", "7>",   "x"    },  // 267 Long Trip
    {"L2", "1", "",     ""     },  // 268 Poker Direzuvev
    {"L1", "2", "",     "Y"    },  // 269 Sixes and Sevens
    {"L2", "1", "58",   "_"    },  // 270 Saratoga
    {"L1", "1", "0",    "Q"    },  // 271 Total Pair
    {"L2", "2", ":<",   "5"    },  // 272 House in the Wood
    {"L2", "2", ":<",   "5"    },  // 273 House on the Hill
    {"L2", "1", "5",    "y"    },  // 274 Single Rail
    {"L3", "2", "",     "y"    },  // 275 Double Rail
    {"L2", "1", "5",    "9"    },  // 276 Pyramid Golf
    {"L1", "2", "4",    "R"    },  // 277 Double Fourteens
    {"L3", "2", ":<",   "5"    },  // 278 Twenty Four Fans
    {"L1", "2", ":<",   "5"    },  // 279 Buffalo Bill
    {"L3", "2", "",     ""     },  // 280 Persian Patience
    {"L1", "2", "5",    ""     },  // 281 Reverse Order
    {"L1", "1", ":",    "5"    },  // 282 Super Flower Garden
    {"L3", "2", "0",    "d"    },  // 283 Falling Star
    {"L3", "2", "0",    "d"    },  // 284 Queen of Italy
    {"L2", "2", "8",    "a"    },  // 285 Harp
    {"L1", "1", "",     ""     },  // 286 Arizona
    {"L1", "1", "7",    ""     },  // 287 Barrier
    {"L1", "1", "0",    "89"   },  // 288 Golf
    {"L1", "1", "7>",   "x"    },  // 289 Journey
    {"L3", "1", "7",    "3"    },  // 290 Obstacle Race II
    {"L2", "2", "2",    "Xe"   },  // 291 Busy Aces
    {"L2", "2", ";<",   "l"    },  // 292 Mrs Mop
    {"L2", "2", "",     "z"    },  // 293 Crescent
    {"L1", "1", "58",   "_"    },  // 294 Seven in a Row
    {"L3", "2", "7:<",  "5"    },  // 295 Swallows
    {"L2", "2", "7",    "6"    },  // 296 Malaren
    {"L3", "2", "8",    "A"    },  // 297 Milligan Harp
    {"L3", "2", "8",    "_"    },  // 298 Downhill
    {"L2", "2", "8",    "A"    },  // 299 Victoria
    {"L2", "1", "7;",   "k"    },  // 300 Bob's Scorpion
    {"L2", "2", ";",    "k"    },  // 301 Spider Two Suit
    {"L1", "2", ";",    "k"    },  // 302 Spider One Suit
    {"L1", "2", "",     "{"    },  // 303 Boomerang
    {"L1", "2", "0",    ""     },  // 304 Solid Square
    {"L1", "2", "",     "i"    },  // 305 Two Rings
    {"L2", "2", "<",    ""     },  // 306 Colonel
    {"L2", "2", "",     "z"    },  // 307 Open Crescent
    {"L3", "2", "",     "w"    },  // 308 Box Kite
    {"L3", "1", ":",    "<"    },  // 309 Bouquet
    {"L1", "1", "<",    "p"    },  // 310 Friday the Thirteenth
    {"L2", "1", "15",   "]"    },  // 311 Perseverance
    {"L2", "2", "17",   "7"    },  // 312 Fifteen in a Row
    {"L3", "2", "2",    "C"    },  // 313 Snake
    {"L3", "1", "58",   "_"    },  // 314 Kingsley
    {"L2", "1", "58",   "_"    },  // 315 Kingsley II
    {"L1", "2", "",     ""     },  // 316 Kings and Aces
    {"L3", "2", "7:<",  "5"    },  // 317 Forest Glade
    {"L3", "2", "27<",  "C"    },  // 318 Napoleon the Great
    {"L2", "1", "4",    "S"    },  // 319 Giza
    {"L3", "2", "2",    "E"    },  // 320 Blind Patience
    {"L3", "2", "2",    "E"    },  // 321 Dress Parade
    {"L1", "1", "",     "8"    },  // 322 Black Hole
    {"L1", "1", ":",    ""     },  // 323 Bristol
    {"L1", "2", "<",    "7"    },  // 324 Chequers
    {"L2", "2", "",     "j"    },  // 325 Cicely
    {"L3", "2", "8",    "A"    },  // 326 Cone
    {"L2", "1", ";<",   "k"    },  // 327 Curds and Whey
    {"L1", "1", ":",    "5"    },  // 328 Demon Fan
    {"L1", "2", "2",    "g"    },  // 329 Dieppe
    {"L1", "1", "4",    "R"    },  // 330 Exit
    {"L3", "2", "",     "o"    },  // 331 The Reserves
    {"L2", "2", "",     "Z"    },  // 332 Fly
    {"L2", "1", "5",    "_"    },  // 333 Pas Seul
    {"L2", "2", "",     "M"    },  // 334 Fort
    {"L3", "2", "6",    "2"    },  // 335 Variegated Canfield
    {"L1", "2", "0",    "Y"    },  // 336 Grandmother
    {"L2", "2", "",     "B"    },  // 337 Backbone
    {"L3", "1", "<>",   "x"    },  // 338 Spaces and Aces
    {"L3", "2", "",     "6"    },  // 339 Mathematics
    {"L1", "2", "",     ""     },  // 340 Khedive
    {"L1", "2", "",     "8"    },  // 341 King's Way
    {"L1", "2", ":<",   "5"    },  // 342 Little Billee
    {"L1", "1", "<>",   "x"    },  // 343 Maze
    {"L2", "2", "1",    "7"    },  // 344 Nationale
    {"L2", "2", "",     ""     },  // 345 New York
    {"L2", "1", "4<",   "U"    },  // 346 Turkish Kerchief
    {"L1", "1", "35",   "H"    },  // 347 Penguin
    {"L1", "2", "5",    "q"    },  // 348 Picture Patience
    {"L1", "1", "5",    "6"    },  // 349 Puss in the Corner
    {"L3", "2", "2",    "T"    },  // 350 Q.C.
    {"L1", "1", "5",    "T"    },  // 351 Thirty-six
    {"L1", "2", "5",    ""     },  // 352 Queens and Jacks
    {"L1", "2", "",     ""     },  // 353 'S'
    {"L3", "2", "",     ""     },  // 354 Senate
    {"L2", "1", "5",    "6"    },  // 355 Shifting
    {"L3", "2", "2",    "Xe"   },  // 356 The Spark
    {"L1", "2", "",     ""     },  // 357 Squadron
    {"L1", "2", "5",    "{"    },  // 358 Sudden Death
    {"L1", "1", "5",    "6"    },  // 359 Tam O'Shanter
    {"L2", "1", "39",   "FH"   },  // 360 Seahaven Towers
    {"L2", "2", "3",    "H"    },  // 361 Big Freecell
    {"L2", "2", "3",    "H"    },  // 362 Baker's Game Two Decks
    {"L2", "2", "",     ""     },  // 363 Casket
    {"L3", "2", "",     ""     },  // 364 Algerian
    {"L2", "1", "3",    "H"    },  // 365 Prison
    {"L2", "2", "",     "6"    },  // 366 Jubilee
    {"L2", "2", "",     "w"    },  // 367 Louis
    {"L3", "2", "",     "6"    },  // 368 Louisa
    {"L2", "2", "",     "C"    },  // 369 Octave
    {"L3", "2", "2",    "="    },  // 370 Lady Palk
    {"L2", "2", "2",    "C"    },  // 371 San Jose Hill
    {"L2", "2", "5",    "`"    },  // 372 Salic Law
    {"L2", "2", "5",    "`"    },  // 373 Faerie Queen
    {"L1", "2", "",     ""     },  // 374 Matrimony
    {"L2", "2", "5",    "`"    },  // 375 Glencoe
    {"L2", "2", "5",    "`"    },  // 376 Laggard Lady
    {"L3", "2", "",     "j"    },  // 377 Kingsdown Eights
    {"L2", "2", "<",    ""     },  // 378 Kaiser Bill
    {"L2", "2", "",     ""     },  // 379 Rittenhouse
    {"L1", "1", "7>",   ""     },  // 380 Empire
    {"L2", "2", "2",    "At"   },  // 381 Miss Milligan
    {"L2", "2", "0",    "|"    },  // 382 Adela
    {"L2", "2", "0",    "|"    },  // 383 Herring-Bone
    {"L2", "2", "2",    "W"    },  // 384 Triple Line
    {"L3", "1", "5=",   "8"    },  // 385 Striptease
    {"L2", "1", "5=",   "6"    },  // 386 Colours
    {"L3", "1", "5=",   "n"    },  // 387 Czarina
    {"L2", "2", "<=",   "p"    },  // 388 Display
    {"L2", "2", "<=",   "p"    },  // 389 Heap
};

constexpr bool InfoRowsValid() {
  for (const TInfoRow& r : InfoRows) {
    if (r.Difficulty != "L1" && r.Difficulty != "L2" && r.Difficulty != "L3") return false;
    if (r.Decks != "1" && r.Decks != "2") return false;
    if (r.Categories.size() > std::size_t(TShortString8::Capacity)) return false;
    for (char c : r.Categories)
      if (c < CategoryCode::AllGames || c > CategoryCode::NonBuilders) return false;
    if (r.SimilarCodes.size() > std::size_t(TShortString8::Capacity)) return false;
    for (char c : r.SimilarCodes)
      if (c < '0' || c >= '0' + SimilarGroupCount) return false;
  }
  return true;
}
static_assert(InfoRowsValid(), "constant game information rows are well formed");

constexpr std::array<TGameInfoRec, GameCount> MakeDefaultRows() {
  std::array<TGameInfoRec, GameCount> out{};
  for (int i = 0; i < GameCount; ++i) {
    const TInfoRow& r = InfoRows[i];
    out[i] = TGameInfoRec{TShortString8(r.Difficulty), TShortString8(r.Decks),
                          TShortString8(r.Categories), TShortString8(r.SimilarCodes)};
  }
  return out;
}
constexpr std::array<TGameInfoRec, GameCount> DefaultRows = MakeDefaultRows();

}  // namespace

const std::array<TGameCategory, FixedCategoryCount> FixedGameCategories = {{
    {"All Games", CategoryCode::AllGames},
    {"Adding and Pairing Games", CategoryCode::AddingAndPairing},
    {"Bisley Type", CategoryCode::BisleyType},
    {"Canfield Type", CategoryCode::CanfieldType},
    {"Castle Type", CategoryCode::CastleType},
    {"Fan Type", CategoryCode::FanType},
    {"Forty Thieves Type", CategoryCode::FortyThievesType},
    {"FreeCell Type", CategoryCode::FreeCellType},
    {"Klondike Type", CategoryCode::KlondikeType},
    {"Non-Builders", CategoryCode::NonBuilders},
    {"Original Games", CategoryCode::OriginalGames},
    {"Spider Type", CategoryCode::SpiderType},
    {"Small Layouts", CategoryCode::SmallLayouts},
    {"Large Layouts", CategoryCode::LargeLayouts},
    {"Modified Games", CategoryCode::ModifiedGames},
    {"New Games", CategoryCode::NewGames},
}};

std::optional<char> GroupCategoryCode(int GroupId) {
  if (GroupId < 1 || GroupId > 255 - GroupCodeOffset) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(GroupId + GroupCodeOffset));
}

QString DifficultyText(const TGameInfoRec& Row) {
  const std::string_view d = Row.Difficulty.view();
  if (d == "L1") return QStringLiteral("Easy");
  if (d == "L2") return QStringLiteral("Average");
  if (d == "L3") return QStringLiteral("Difficult");
  return QString();
}

GameInfoTable::GameInfoTable() : Rows(DefaultRows) {}

const TGameInfoRec* GameInfoTable::Row(int GameNumber) const {
  return IsBuiltInGame(GameNumber) ? &Rows[GameNumber] : nullptr;
}

TGameInfoRec* GameInfoTable::Row(int GameNumber) {
  return IsBuiltInGame(GameNumber) ? &Rows[GameNumber] : nullptr;
}

const TGameInfoRec* GameInfoTable::DefaultRow(int GameNumber) {
  return IsBuiltInGame(GameNumber) ? &DefaultRows[GameNumber] : nullptr;
}

bool GameInfoTable::InCategory(int GameNumber, char Code) const {
  const TGameInfoRec* r = Row(GameNumber);
  return r != nullptr && r->Categories.contains(Code);
}

bool GameInfoTable::AddCategory(int GameNumber, char Code) {
  TGameInfoRec* r = Row(GameNumber);
  if (r == nullptr) return false;
  if (r->Categories.contains(Code)) return true;
  return r->Categories.append(Code);
}

bool GameInfoTable::RemoveCategory(int GameNumber, char Code) {
  TGameInfoRec* r = Row(GameNumber);
  return r != nullptr && r->Categories.removeFirst(Code);
}

std::vector<int> GameInfoTable::GamesInCategory(char Code) const {
  std::vector<int> games;
  for (int i = 0; i < GameCount; ++i)
    if (Rows[i].Categories.contains(Code)) games.push_back(i);
  return games;
}

std::vector<int> GameInfoTable::SimilarGames(int Game, const TCustomGameSource* Custom) const {
  std::vector<int> games;
  const int base = BaseGameNumberOf(Game, Custom);
  if (base < 0) return games;
  const std::string_view codes = Rows[base].SimilarCodes.view();
  // Custom numbers must stay representable: 1000 + index.
  const int customCount =
      Custom != nullptr ? std::min(Custom->CustomGameCount(), INT_MAX - FirstCustomGameNumber) : 0;
  for (char code : codes) {
    for (int i = 0; i < GameCount; ++i)
      if (i != Game && Rows[i].SimilarCodes.contains(code)) games.push_back(i);
    for (int i = 0; i < customCount; ++i) {
      const int number = FirstCustomGameNumber + i;
      const int customBase = Custom->CustomGameBase(i);
      if (number != Game && IsBuiltInGame(customBase) &&
          Rows[customBase].SimilarCodes.contains(code))
        games.push_back(number);
    }
  }
  return games;
}

}  // namespace orv
