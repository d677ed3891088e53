#include "engine/core/KImageHandlerJpg.h"

#include <algorithm>
#include <csetjmp>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"

namespace {

// The library's default error exit ends the process; ours logs and returns to the call.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

void onErrorExit(j_common_ptr lpInfo) {
    char szMessage[JMSG_LENGTH_MAX];
    (*lpInfo->err->format_message)(lpInfo, szMessage);
    KPlatform::writeLog("Jpeg: library error: %s", szMessage);
    longjmp(reinterpret_cast<ErrorManager*>(lpInfo->err)->jump, 1);
}

// Warnings go to the log, not to the error stream.
void onOutputMessage(j_common_ptr lpInfo) {
    char szMessage[JMSG_LENGTH_MAX];
    (*lpInfo->err->format_message)(lpInfo, szMessage);
    KPlatform::writeLog("Jpeg: library warning: %s", szMessage);
}

void installErrorManager(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = onErrorExit;
    err.pub.output_message = onOutputMessage;
}

// Source manager over a whole file image held in memory.
struct MemorySource {
    jpeg_source_mgr pub;
    const JOCTET* lpData;
    size_t nSize;
};

void initSource(j_decompress_ptr lpInfo) {
    MemorySource* src = reinterpret_cast<MemorySource*>(lpInfo->src);
    src->pub.next_input_byte = src->lpData;
    src->pub.bytes_in_buffer = src->nSize;
}

// There is never more data: a file cut short is completed with an end-of-image code, so
// what was decoded so far is kept.
boolean fillInputBuffer(j_decompress_ptr lpInfo) {
    static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
    WARNMS(lpInfo, JWRN_JPEG_EOF);
    lpInfo->src->next_input_byte = kEndOfImage;
    lpInfo->src->bytes_in_buffer = 2;
    return TRUE;
}

// A skip past the end lands on the fake end-of-image code (once, however long the skip).
void skipInputData(j_decompress_ptr lpInfo, long nBytes) {
    if (nBytes <= 0) return;
    jpeg_source_mgr* src = lpInfo->src;
    if (static_cast<size_t>(nBytes) > src->bytes_in_buffer) {
        fillInputBuffer(lpInfo);
        return;
    }
    src->next_input_byte += nBytes;
    src->bytes_in_buffer -= static_cast<size_t>(nBytes);
}

void termSource(j_decompress_ptr) {}

void jpeg_memory_src(j_decompress_ptr lpInfo, MemorySource* src, const unsigned char* lpData, size_t nSize) {
    src->pub.init_source = initSource;
    src->pub.fill_input_buffer = fillInputBuffer;
    src->pub.skip_input_data = skipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = termSource;
    src->pub.next_input_byte = nullptr;
    src->pub.bytes_in_buffer = 0;
    src->lpData = lpData;
    src->nSize = nSize;
    lpInfo->src = &src->pub;
}

// Destination manager over a buffer of the caller's size (width x height x 6 + 4096 bytes,
// more than a picture ever takes); filling it is an error, never a silent cut.
struct MemoryDestination {
    jpeg_destination_mgr pub;
    unsigned char* lpBuffer = nullptr;
    size_t nCapacity = 0;
    size_t nUsed = 0;
    ~MemoryDestination() { delete[] lpBuffer; }
};

void initDestination(j_compress_ptr lpInfo) {
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(lpInfo->dest);
    dest->pub.next_output_byte = dest->lpBuffer;
    dest->pub.free_in_buffer = dest->nCapacity;
}

boolean emptyOutputBuffer(j_compress_ptr lpInfo) {
    ERREXIT(lpInfo, JERR_BUFFER_SIZE);
    return FALSE;
}

void termDestination(j_compress_ptr lpInfo) {
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(lpInfo->dest);
    dest->nUsed = dest->nCapacity - dest->pub.free_in_buffer;
}

void jpeg_memory_dest(j_compress_ptr lpInfo, MemoryDestination* dest, size_t nCapacity) {
    dest->lpBuffer = new unsigned char[nCapacity];
    dest->nCapacity = nCapacity;
    dest->pub.init_destination = initDestination;
    dest->pub.empty_output_buffer = emptyOutputBuffer;
    dest->pub.term_destination = termDestination;
    lpInfo->dest = &dest->pub;
}

}  // namespace

bool KImageHandlerJpg::decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) {
    jpeg_decompress_struct info{};
    ErrorManager err;
    MemorySource src;
    uint32_t* volatile lpPixels = nullptr;
    info.err = &err.pub;
    installErrorManager(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        delete[] lpPixels;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_memory_src(&info, &src, lpData, nSize);
    jpeg_read_header(&info, TRUE);
    jpeg_calc_output_dimensions(&info);
    if (info.out_color_components != 1 && info.out_color_components != 3) {
        KPlatform::writeLog("Jpeg: unsupported number of color components (%d)", info.out_color_components);
        jpeg_destroy_decompress(&info);
        return false;
    }
    lpPixels = KImageBuffer::allocPixels("Jpeg", info.output_width, info.output_height);
    if (!lpPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Grey and colour both come out as R, G, B with an opaque alpha, straight into the rows.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[8];
        const JDIMENSION nCount = std::min<JDIMENSION>(8, info.output_height - info.output_scanline);
        for (JDIMENSION i = 0; i < nCount; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(lpPixels + size_t{info.output_scanline + i} * info.output_width);
        jpeg_read_scanlines(&info, rows, nCount);
    }
    jpeg_finish_decompress(&info);
    lpBuffer->setPixels(info.output_width, info.output_height, false, lpPixels);
    jpeg_destroy_decompress(&info);
    return true;
}

bool KImageHandlerJpg::encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                              int32_t nQuality) {
    jpeg_compress_struct info{};
    ErrorManager err;
    const auto dest = std::make_unique<MemoryDestination>();
    info.err = &err.pub;
    installErrorManager(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    const uint32_t nWidth = lpBuffer->getWidth(), nHeight = lpBuffer->getHeight();
    jpeg_memory_dest(&info, dest.get(), std::min<uint64_t>(uint64_t{nWidth} * nHeight * 6 + 4096, UINT32_MAX));
    info.image_width = nWidth;
    info.image_height = nHeight;
    // The rows are handed over as they stand; the library drops the alpha byte.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, nQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const uint32_t* lpPixels = lpBuffer->getPixels();
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(lpPixels + size_t{info.next_scanline} * nWidth));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    lpData = dest->lpBuffer;
    nSize = static_cast<uint32_t>(dest->nUsed);
    dest->lpBuffer = nullptr;
    return true;
}
