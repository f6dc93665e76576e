#pragma once
#include <DetourTileCacheBuilder.h>

namespace engine {

// Stores tile-cache layers as they are: shop-sized meshes are small, and copying is the fastest codec.
class TileCacheCompressor : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

} // namespace engine
