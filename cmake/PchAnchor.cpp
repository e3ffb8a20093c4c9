// Anchor of the shared precompiled headers: the holder target needs one source.
