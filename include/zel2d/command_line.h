/* What a stand-alone front end needs: its command line, its help texts, and the local-parameter file. */
#ifndef ZEL2D_COMMAND_LINE_H
#define ZEL2D_COMMAND_LINE_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Turns a program's arguments, which ZEL2D_printUsage lists, into parameters and file names. sol is the level set or
 * displacement, and may be null; so may met, as long as no option needs it.
 *
 * Names that the records still lack afterwards are derived from the input mesh's, which is asked for on standard input
 * if it is missing: call ZEL2D_Free_names first, or the default names stay. The verbosity is asked for too, if it is
 * -99 and the arguments give neither it nor an input mesh.
 *
 * Returns 1 when the program can go on; 0 after an error, the usage text or the list of values; -1 when standard input
 * ends at a question. What was set before a failure stays set. */
int ZEL2D_parseCommandLine(int argc, char* const argv[], ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol);

/** Reads the file that has the input mesh's name with the extension ".zel2d", or else "DEFAULT.zel2d". It holds any of
 * these blocks, in any order; only "nosplit" must be in lower case:
 *
 *     parameters N          N lines, at most 200:  ref  triangles|edges  hmin hmax hausd
 *     lsreferences N        N lines:               ref nosplit, or  ref rin rex
 *     lsbasereferences N    N references
 *
 * Returns 1 when the file is read or there is none; -1 when a reference, or the number of base references, cannot be
 * read in a level-set block; 0 for any other fault. What was set before a failure stays set. met may be null. */
int ZEL2D_readLocalParamFile(ZEL5_Mesh* mesh, ZEL5_Sol* met);

/** Prints the options of the program of that name on standard output. */
int ZEL2D_printUsage(const char* program);

/** Prints the present values of the main parameters on standard output. */
int ZEL2D_printDefaultValues(const ZEL5_Mesh* mesh);

#ifdef __cplusplus
}
#endif

#endif
