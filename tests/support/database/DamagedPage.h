#pragma once

#include <QString>

// Damages a database file as a failing disk does: one page in the middle of a table's rows is
// overwritten, while the catalogue, the first pages and the header stay sound, so the start-up
// (which reads those) does not notice.
namespace DamagedPage {

// Fills the closed database file at `path` with enough rows of Table_PatientTest to span many
// pages, then overwrites one of its leaf pages far from the first. The page number, 0 when the
// file could not be damaged.
int damageTestRows(const QString &path);
// The same with `pages` leaf pages overwritten, spread over the table's rows; how many were.
int damageTestRows(const QString &path, int pages);

// The same with `bytes` pseudo-random bytes written at a random place into each of `pages`
// leaf pages chosen at random, as a disk that wrote stray data does; `seed` makes it the
// same damage on every run. How many pages were written into.
int scatterIntoTestRows(const QString &path, int pages, int bytes, unsigned seed);

// Keeps the header page of the file and scrambles every page after it.
bool scrambleAfterFirstPage(const QString &path);

} // namespace DamagedPage
