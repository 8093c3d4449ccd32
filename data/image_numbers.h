#pragma once

// Pictures are addressed by number only; the window turns numbers into images.

// Coins 0..35 belong to the rows of the president table; 36 means "no coin".
constexpr int CoinImageCount = 37;
constexpr int EmptyImage = 36;

// Banknotes 0..6: $1, $2, $5, $10 (older series), $20, $50, $100.
constexpr int BanknoteImageCount = 7;
constexpr int HundredDollarNote = 6;
