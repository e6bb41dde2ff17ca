/*
 * Defines the hook variables that the header declares. Each definition takes its type from the
 * declaration through decltype, so the two cannot disagree. With static storage and no initialiser
 * they start out as zero, and a hook must be assigned before a call goes through it.
 */
#include "zel2d/common/hooks.h"

decltype(ZEL5_sizeMapFn) ZEL5_sizeMapFn;
decltype(ZEL5_interpMetricFn) ZEL5_interpMetricFn;
decltype(ZEL5_edgeLengthFn) ZEL5_edgeLengthFn;
decltype(ZEL5_gradRequiredFn) ZEL5_gradRequiredFn;
decltype(ZEL5_qualityFn) ZEL5_qualityFn;
decltype(ZEL5_gradationFn) ZEL5_gradationFn;
decltype(ZEL5_sizeFromEdgesFn) ZEL5_sizeFromEdgesFn;
decltype(ZEL5_requiredSizesFn) ZEL5_requiredSizesFn;

decltype(ZEL5_meshCheckFn) ZEL5_meshCheckFn;
decltype(ZEL5_triaOrdinalFn) ZEL5_triaOrdinalFn;
decltype(ZEL5_pointOrdinalFn) ZEL5_pointOrdinalFn;
decltype(ZEL5_gradEdgeFn) ZEL5_gradEdgeFn;
decltype(ZEL5_gradEdgeReqFn) ZEL5_gradEdgeReqFn;
decltype(ZEL5_truncateAniFn) ZEL5_truncateAniFn;

decltype(ZEL5_resetRefsFn) ZEL5_resetRefsFn;
decltype(ZEL5_setRefsFn) ZEL5_setRefsFn;
decltype(ZEL5_snapValuesFn) ZEL5_snapValuesFn;

decltype(ZEL5_bezierPatchFn) ZEL5_bezierPatchFn;
