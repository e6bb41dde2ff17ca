/* File names, format codes, and the words for the codes. The only path separator is '/'. */
#ifndef ZEL2D_COMMON_NAMES_H
#define ZEL2D_COMMON_NAMES_H

#include "zel2d/common/block.h"
#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The four setters keep a copy of the name, counted against the mesh's budget. A null or empty name chooses the
 * default. After a failure the record has no name. */

/** Names the input mesh; by default "mesh.mesh". */
int ZEL5_Set_inputMeshName(ZEL5_Mesh* mesh, const char* name);
/** Names the output mesh. A name without a known extension gets that of the input's format; by default the input name
 * with ".o" before its extension. */
int ZEL5_Set_outputMeshName(ZEL5_Mesh* mesh, const char* name);
/** Names the input solution; by default the input mesh's name, cut at ".mesh". */
int ZEL5_Set_inputSolName(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
/** Names the output solution; by default the output mesh's name, cut at ".mesh", with ".sol". */
int ZEL5_Set_outputSolName(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);

/** Points into name at the '.' of its extension, or at its end when it has none (".o" is none). Null for null. Like
 * strchr, it hands back a writable pointer into a text that it does not change. */
char* ZEL5_fileExtension(const char* name);
/** The ZEL5_Format whose extension the text starts with; fallback when there is none or the text is null. */
int ZEL5_formatFromExtension(const char* extension, int fallback);
/** A copy of what follows the last '/', to be released with free; null for null or when out of memory. */
char* ZEL5_fileBaseName(const char* path);
/** A copy of what precedes the last '/', to be released with myrelease; null when there is no '/'. */
char* ZEL5_fileDirectory(const char* path);
/** A copy of name, cut at the first occurrence of pattern (null or empty: ".") unless that lies in a directory's name.
 * To be released with myrelease; null for a null name. */
char* ZEL5_stripExtension(const char* name, const char* pattern);

/** The name of a ZEL5_Format, or "ZEL5_Unknown". */
const char* ZEL5_formatName(int format);
/** The name of a ZEL5_Entity, or "ZEL5_Unknown". */
const char* ZEL5_entityName(int entity);
/** The name of a ZEL5_SolType, or "ZEL5_Unknown". */
const char* ZEL5_typeName(int type);

#ifdef __cplusplus
}
#endif

#endif
