/*
 * Holds the fixed list of first names for a computer seat and hands it out by reference, so
 * nothing is built or copied per call.
 */
#include "online/ComputerSeatProfile.h"

const std::array<std::string_view, ComputerSeatProfile::kNameCount>& ComputerSeatProfile::names() {
    // The array size and kNameCount must agree: one name too many does not compile, while one too
    // few leaves an empty view at the end. The last name is entry 116. Eight names stand twice, at
    // 61 to 68 and again at 69 to 76, so an even draw meets each of them twice as often.
    static constexpr std::array<std::string_view, kNameCount> kNames{
        "Mina",   "Sheya",  "Sam",     "Asha",    "Tisha",  "Mona",     "Mickey", "Ekley",  "Priya",
        "Twin",   "Anu",    "Aaron",   "Aarav",   "Abel",   "Ghanu",    "Varni",  "Krisha", "Krishan",
        "Kalvin", "Ram",    "Mac",     "Parth",   "Sarthi", "Krishna",  "Naman",  "Tilak",  "Ridham",
        "Neer",   "jax",    "Jac",     "Mahi",    "Lucky",  "Bholu",    "Prem",   "Alia",   "Aman",
        "Prince", "Tarang", "Hiru",    "Falak",   "Dharmi", "Sivay",    "Roni",   "Maan",   "Geet",
        "Madhu",  "Deep",   "karan",   "Kush",    "Siya",   "Harry",    "Rashmi", "Komal",  "Shweta",
        "Rubina", "Monali", "Bonner",  "Elina",   "Paul",   "David",    "Max",    "Joseph", "Peg",
        "Thomas", "Nobi",   "James",   "Charles", "Denima", "minoo",    "Joseph", "Peg",    "Thomas",
        "Nobi",   "James",  "Charles", "Denima",  "minoo",  "Joyce",    "Hiba",   "Abdo",   "Kariem",
        "Onnab",  "Kamal",  "Talia",   "Rayan",   "shaker", "suleyman", "malse",  "NaNomi", "Yaya",
        "Agus",   "Abdul",  "Anisha",  "Arif",    "Bulan",  "Gusti",    "Harta",  "Hasan",  "Kasih",
        "Kusuma", "Nur",    "Ratna",   "Taufik",  "Wannu",  "Wangi",    "Wira",   "Rahman", "Rabiya",
        "Heena",  "Bond",   "Lolita",  "Kennal",  "Shinta", "Happy",    "Mahak",  "Megha",  "Nimmo"};
    return kNames;
}
