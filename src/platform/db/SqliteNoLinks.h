#pragma once

// How SQLite names the files of a database it opens.
namespace db::sqlite {

// From the first call on, SQLite opens every file of a database (the main file, the parts it
// attaches, their journals) at the name it was given in its folder, never where a link at that
// name leads: its own opening refuses a link there (O_NOFOLLOW), whenever the link came. Linked
// folders above the file still lead where they lead. Nor does it wait at opening a named pipe put
// at such a name, nor open a file that has a second name elsewhere (a hard link): both are refused
// too. Call it before SQLite opens a file.
void openNoFileThroughALink();

}  // namespace db::sqlite
